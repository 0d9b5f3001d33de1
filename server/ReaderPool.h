#pragma once
// Read-only connections for the request threads. WAL lets them read the last commit while the
// writer works, so reads never wait on an fsync.

#include "server/Database.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace veredicto::server {

class ReaderPool {
  public:
    class Lease {
      public:
        Lease(ReaderPool& pool, std::unique_ptr<Database> db) : pool_(pool), db_(std::move(db)) {}
        ~Lease() { pool_.Release(std::move(db_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Database& operator*() { return *db_; }
        Database* operator->() { return db_.get(); }

      private:
        ReaderPool& pool_;
        std::unique_ptr<Database> db_;
    };

    explicit ReaderPool(std::string path) : path_(std::move(path)) {}

    Lease Acquire();

  private:
    void Release(std::unique_ptr<Database> db);

    std::string path_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Database>> idle_;
};

}  // namespace veredicto::server
