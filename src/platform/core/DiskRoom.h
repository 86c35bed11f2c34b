#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Who gives up disk space when the store finds the disk full. The player's progress comes first:
// a file that can be rebuilt or lost at small cost (the analytics outbox) offers to free its
// space, and a store write that failed for lack of room asks for it and is tried again at once.
// Main thread only; process-wide, like the log, since one disk serves every part of the app.
class DiskRoom {
 public:
  // Frees what it can; true when it freed anything, so that a write is worth trying again.
  using Maker = std::function<bool()>;

  // An offer lasts as long as its token.
  class Offer {
   public:
    Offer() = default;
    ~Offer();
    Offer(Offer&& other) noexcept;
    Offer& operator=(Offer&& other) noexcept;
    Offer(const Offer&) = delete;
    Offer& operator=(const Offer&) = delete;

   private:
    friend class DiskRoom;
    explicit Offer(int token) : token_(token) {}
    int token_ = 0;
  };

  [[nodiscard]] static Offer OfferRoom(Maker maker);
  // Asks every offer, oldest first; true when any freed room.
  static bool MakeRoom();
  // A write that matters reached the disk: who gave way may take room again after it.
  static void NoteWritten();
  // How many such writes this process has seen.
  static std::uint64_t Written();
};

}  // namespace engine
