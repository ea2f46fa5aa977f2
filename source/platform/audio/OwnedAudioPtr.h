// OwnedAudioPtr: holds one reference to an audio object for as long as it points at it.
#pragma once

namespace audiere {

template <class T>
class OwnedAudioPtr {
public:
    OwnedAudioPtr() = default;
    explicit OwnedAudioPtr(T* object) { assign(object); }
    OwnedAudioPtr(const OwnedAudioPtr& other) { assign(other.object_); }
    OwnedAudioPtr& operator=(const OwnedAudioPtr& other) {
        assign(other.object_);
        return *this;
    }
    ~OwnedAudioPtr() { reset(); }

    // Takes a reference to the new object before dropping the old one, so assigning the object
    // already held never destroys it.
    void assign(T* object) {
        if (object != nullptr) object->ref();
        T* old = object_;
        object_ = object;
        if (old != nullptr) old->unref();
    }
    void reset() { assign(nullptr); }

    [[nodiscard]] T* get() const { return object_; }
    T* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_ = nullptr;
};

}  // namespace audiere
