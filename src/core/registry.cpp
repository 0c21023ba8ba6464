/*
 * Maps integer ids to cv::Mat headers under one mutex, which guards both the map and the id
 * counter. Entries share their pixels through OpenCV's reference count, so a matrix that was
 * looked up outlives the release of its id.
 */
#include "core/registry.h"

#include <limits>
#include <map>
#include <mutex>
#include <stdexcept>

namespace kcv {
namespace {

struct ImageRegistry {
  std::mutex mutex;
  std::map<std::int32_t, cv::Mat> images;
  std::int32_t lastId = 0;
};

ImageRegistry registry;

}  // namespace

std::int32_t RegisterImageMatrix(const cv::Mat& image) {
  const std::scoped_lock lock(registry.mutex);
  if (registry.lastId == std::numeric_limits<std::int32_t>::max()) throw std::overflow_error("no image id is left");
  // The counter moves on only after the insertion, so an emplace that throws uses up no id.
  registry.images.emplace(registry.lastId + 1, image);
  return ++registry.lastId;
}

cv::Mat LookupImageMatrix(std::int32_t id) {
  const std::scoped_lock lock(registry.mutex);
  const auto entry = registry.images.find(id);
  return entry == registry.images.end() ? cv::Mat() : entry->second;
}

void ReleaseImageHandle(std::int32_t id) {
  std::unique_lock lock(registry.mutex);
  // Takes the whole node out of the map, so that its matrix header is destroyed with `entry`,
  // after the unlock. An unknown id yields an empty node.
  const auto entry = registry.images.extract(id);
  lock.unlock();  // Freeing a page takes long enough to hold up other threads.
}

}  // namespace kcv
