#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The outbox file with its write-ahead log and shared-memory index beside it.
std::uintmax_t OutboxFileBytes(const std::filesystem::path& file);

// Moves the file, its -wal and its -shm to the first free "<file>.damaged-<n>" (with the same
// endings), as the store keeps its damaged file for a human to look at, so the next open starts
// a new outbox. The new name, or none with `error` set.
std::optional<std::filesystem::path> MoveOutboxAside(const std::filesystem::path& file,
                                                     std::string& error);

// Removes the file, its -wal and its -shm; false with `error` naming what could not be removed.
bool RemoveOutboxFiles(const std::filesystem::path& file, std::string& error);

}  // namespace engine
