#include "platform/core/DiskRoom.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Offers {
  std::vector<std::pair<int, DiskRoom::Maker>> makers;
  int nextToken = 1;
  std::uint64_t written = 0;
};

Offers& TheOffers() {
  static Offers offers;
  return offers;
}

void Withdraw(int token) {
  if (token == 0) return;
  auto& makers = TheOffers().makers;
  makers.erase(std::remove_if(makers.begin(), makers.end(),
                              [token](const auto& entry) { return entry.first == token; }),
               makers.end());
}

}  // namespace

DiskRoom::Offer::~Offer() {
  Withdraw(token_);
}

DiskRoom::Offer::Offer(Offer&& other) noexcept : token_(std::exchange(other.token_, 0)) {}

DiskRoom::Offer& DiskRoom::Offer::operator=(Offer&& other) noexcept {
  if (this != &other) {
    Withdraw(token_);
    token_ = std::exchange(other.token_, 0);
  }
  return *this;
}

DiskRoom::Offer DiskRoom::OfferRoom(Maker maker) {
  Offers& offers = TheOffers();
  const int token = offers.nextToken++;
  offers.makers.emplace_back(token, std::move(maker));
  return Offer(token);
}

bool DiskRoom::MakeRoom() {
  // A maker may withdraw an offer while it runs (its owner closing): ask a copy.
  const auto makers = TheOffers().makers;
  bool freed = false;
  for (const auto& [token, maker] : makers)
    if (maker()) freed = true;
  return freed;
}

void DiskRoom::NoteWritten() {
  ++TheOffers().written;
}

std::uint64_t DiskRoom::Written() {
  return TheOffers().written;
}

}  // namespace engine
