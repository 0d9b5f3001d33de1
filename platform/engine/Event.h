#pragma once
// A multicast event: handlers subscribe and get a handle, the owner raises. Handlers may
// subscribe or unsubscribe while the event is being raised: a new handler first runs on the next
// raise, a removed one is skipped at once.

#include <functional>
#include <utility>
#include <vector>

namespace veredicto {

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    using Handle = int;

    Handle Subscribe(Handler handler) {
        const Handle id = nextId_++;
        (raising_ ? added_ : entries_).push_back(Entry{id, std::move(handler), false});
        return id;
    }

    void Unsubscribe(Handle id) {
        for (auto* list : {&entries_, &added_})
            for (auto& e : *list)
                if (e.id == id) e.dead = true;
        if (!raising_) Sweep();
    }

    template <class... A>
    void Raise(A&&... args) {
        ++raising_;
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i)
            if (!entries_[i].dead) entries_[i].fn(args...);
        if (--raising_ == 0) Sweep();
    }

    size_t SubscriberCount() const {
        size_t n = 0;
        for (auto* list : {&entries_, &added_})
            for (auto& e : *list) n += e.dead ? 0 : 1;
        return n;
    }

    void Clear() {
        for (auto* list : {&entries_, &added_})
            for (auto& e : *list) e.dead = true;
        if (!raising_) Sweep();
    }

  private:
    struct Entry {
        Handle id;
        Handler fn;
        bool dead;
    };

    void Sweep() {
        std::erase_if(entries_, [](const Entry& e) { return e.dead; });
        for (auto& e : added_)
            if (!e.dead) entries_.push_back(std::move(e));
        added_.clear();
    }

    std::vector<Entry> entries_;
    std::vector<Entry> added_;  // subscribed during a raise
    Handle nextId_ = 1;
    int raising_ = 0;
};

}  // namespace veredicto
