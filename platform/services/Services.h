#pragma once
// The app's services, reached by type the way a phone engine offers its platform services
// statically: the app (or a test fixture) installs the implementations at start, game components
// read them. A ServiceScope installs one for its lifetime and puts back what was there.
//
//   Services::Set<KeyValueStore>(&store);
//   Services::Get<KeyValueStore>().GetInt("curLang", 0);

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

namespace veredicto {

class Services {
  public:
    template <class T>
    static void Set(T* service) {
        Slot<T>::instance = service;
    }

    // The installed service; a missing one is a wiring fault of the app, reported by name.
    template <class T>
    static T& Get() {
        T* service = Slot<T>::instance;
        if (service == nullptr) {
            std::fprintf(stderr, "veredicto: no %s service installed\n", typeid(T).name());
            std::abort();
        }
        return *service;
    }

    template <class T>
    static T* TryGet() {
        return Slot<T>::instance;
    }

  private:
    template <class T>
    struct Slot {
        static inline T* instance = nullptr;
    };
};

template <class T>
class ServiceScope {
  public:
    explicit ServiceScope(T* service) : previous_(Services::TryGet<T>()) { Services::Set<T>(service); }
    ~ServiceScope() { Services::Set<T>(previous_); }
    ServiceScope(const ServiceScope&) = delete;
    ServiceScope& operator=(const ServiceScope&) = delete;

  private:
    T* previous_;
};

}  // namespace veredicto
