/*
 * Lets a C caller drive one process-wide tracker through start, per-frame detection and end. The
 * three entry points share that tracker and hold the same lock while using it. Tracking runs on
 * the reduced frame, and the quads are then reported with the original frame's size.
 */
#include <mutex>

#include <kcv/document.h>

#include "core/guard.h"
#include "document/video/report.h"
#include "document/video/tracker.h"

using namespace kcv;

namespace {

VideoTrackerState tracker;
std::mutex trackerLock;  // A host may well stop tracking from another thread than its frame loop.

}  // namespace

bool kcvRect_Detect_Video_init(KImage* image) {
  return WithImage(image, false, [](const cv::Mat& frame) {
    const std::scoped_lock lock(trackerLock);
    initVideoTracker(tracker, WorkingFrame(frame).image);
    return true;
  });
}

bool kcvRect_Detect_Video(KImage* image, KRectRArray* result, bool largestOnly) {
  if (result == nullptr) return false;
  return WithImage(image, false, [&](const cv::Mat& frame) {
    const std::scoped_lock lock(trackerLock);
    const ScaledImage working = WorkingFrame(frame);
    const QuadList quads = trackVideoRects(tracker, working.image);
    *result = ReportQuads(largestOnly ? LargestOnly(quads) : quads, working, frame.size());
    return true;
  });
}

bool kcvRect_Detect_Video_end() {
  Guarded([] {
    const std::scoped_lock lock(trackerLock);
    endVideoTracker(tracker);
  });
  // The outcome of the guarded call is dropped, so the caller gets true either way.
  return true;
}
