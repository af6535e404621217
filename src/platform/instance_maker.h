#pragma once
// For the classes that only their getInstance() may make: getInstance() makes the object
// with makeInstance<T>(), and T's constructor calls requireMaker<T>("T"), which refuses any
// other construction with "Error: Use T.getInstance() instead of the new keyword.".
#include <memory>
#include <stdexcept>
#include <string>

namespace platform {

template <class T>
struct InstanceMaker {
    static inline bool making = false;
};

template <class T>
std::shared_ptr<T> makeInstance() {
    struct Closed {
        ~Closed() { InstanceMaker<T>::making = false; }  // also when the constructor throws
    } closed;
    InstanceMaker<T>::making = true;
    return std::make_shared<T>();
}

template <class T>
void requireMaker(const char* class_name) {
    if (!InstanceMaker<T>::making)
        throw std::logic_error(std::string("Error: Use ") + class_name + ".getInstance() instead of the new keyword.");
}

}  // namespace platform
