/*
 * Lends out database connections: Acquire takes the most recently returned one or opens another
 * outside the lock, and a Lease's destructor hands it back through Release.
 */
#include "server/ReaderPool.h"

namespace veredicto::server {

ReaderPool::Lease ReaderPool::Acquire() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            auto db = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(db));
        }
    }
    return Lease(*this, std::make_unique<Database>(path_, Database::Mode::ReadOnly));
}

void ReaderPool::Release(std::unique_ptr<Database> db) {
    if (!db) return;
    // Runs before the lock, while no other thread can reach this connection.
    db->ResetBusyStatements();
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(db));
}

}  // namespace veredicto::server
