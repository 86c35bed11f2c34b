#pragma once

#include <memory>
#include <string>
#include <utility>

namespace engine {

// Base of everything a scene or an asset can refer to. Each object carries a lifeline that
// expires when it is torn down, so a Ref to it reads as none afterwards instead of dangling.
class Object {
 public:
  Object() = default;
  explicit Object(std::string name) : name_(std::move(name)) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  std::weak_ptr<void> Lifeline() const {
    // Made on the first request: most objects of a scene are never referred to.
    if (!life_) life_ = std::make_shared<char>(0);
    return life_;
  }

 private:
  std::string name_;
  mutable std::shared_ptr<char> life_;
};

// A non-owning reference to an object that knows when its target is gone: what an editor-set
// reference field is in the game's components. Reads as none once the target has been torn
// down (at the end of the frame in which it was destroyed).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}           // NOLINT: a field set to none
  Ref(T* target) : ptr_(target) {  // NOLINT: as an editor assigns a reference
    if (target) life_ = static_cast<const Object*>(target)->Lifeline();
  }
  Ref(T& target) : Ref(&target) {}  // NOLINT
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

  T* get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<void> life_;
};

}  // namespace engine
