/*
 * Plays the user of a window while the test's own thread is held up by it. Operator points DISPLAY
 * at a private Xvfb server and runs the actions on another thread. They find a window by its title
 * through xdotool, which also sends clicks and keys, while Look reads the pixels over xcb. Waits
 * for a window or for a key to take effect end after kPatience by aborting the program.
 */
#include "support/screen.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#include <opencv2/imgproc.hpp>
#include <xcb/xcb.h>

namespace kcv::test {
namespace {

using namespace std::chrono_literals;

constexpr auto kPatience = 60s;
constexpr auto kReactionTime = 250ms;

// The test's thread is waiting for a key that will now never come.
[[noreturn]] void GiveUp(const std::string& reason) {
  std::fprintf(stderr, "%s\n", reason.c_str());
  std::abort();
}

// One server for the whole program, because Qt stays with the first display that it sees. It ends with the program.
const char* VirtualDisplay() {
  static const std::string display = [] {
    // `exec` replaces the shell, so the process that setpriv ties to its parent is the server
    // itself. With -displayfd 1, Xvfb picks a free display and writes its number into the pipe.
    const char* command =
        "exec setpriv --pdeathsig TERM Xvfb -displayfd 1 -screen 0 1600x1200x24 -noreset -nolisten tcp 2>/dev/null";
    // Left open, because pclose would wait for the server to end.
    static FILE* const server = popen(command, "re");
    int number = 0;
    if (server == nullptr || std::fscanf(server, "%d", &number) != 1) GiveUp("Xvfb did not start");
    return ':' + std::to_string(number);
  }();
  return display.c_str();
}

// What xdotool prints.
std::string Xdotool(const std::string& arguments) {
  const std::string command = "LC_ALL=C.UTF-8 xdotool " + arguments + " 2>/dev/null";
  const std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "re"), &pclose);
  std::string output;
  // If popen fails, the pipe is null and the output stays empty.
  for (int letter = 0; pipe && (letter = std::fgetc(pipe.get())) != EOF;) output += static_cast<char>(letter);
  return output;
}

// Waits for the window and brings it to the front: with no window manager, all lie on top of each other.
std::string RaiseWindow(const std::string& title) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < deadline) {
    std::istringstream windows(Xdotool("search --onlyvisible --name ."));
    for (std::string window; windows >> window;) {
      // The search lists every visible window with a name, so the exact title is compared here,
      // including the newline that xdotool prints.
      if (Xdotool("getwindowname " + window) != title + '\n') continue;
      Xdotool("windowraise " + window);
      std::this_thread::sleep_for(kReactionTime);
      return window;
    }
    std::this_thread::sleep_for(kReactionTime);
  }
  GiveUp("no window is called " + title);
}

std::string MoveTo(const std::string& window, cv::Point place) {
  return "mousemove --window " + window + ' ' + std::to_string(place.x) + ' ' + std::to_string(place.y);
}

template <class Reply>
auto Owned(Reply* reply) {
  // Replies from xcb are allocated with malloc and belong to the caller.
  return std::unique_ptr<Reply, decltype(&std::free)>(reply, &std::free);
}

}  // namespace

Operator::Operator(const std::function<void(const Operator&)>& actions)
    : display_("DISPLAY", VirtualDisplay()), thread_([this, actions] { actions(*this); }) {}

cv::Mat Operator::Look(const std::string& title) const {
  const xcb_window_t window = std::stoul(RaiseWindow(title));
  // A null name makes xcb use DISPLAY, which the constructor has set.
  const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(xcb_connect(nullptr, nullptr),
                                                                                &xcb_disconnect);
  xcb_connection_t* const x = connection.get();
  const auto shape = Owned(xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr));
  // A window that closed in the meantime gives no reply, and the view is empty.
  if (!shape) return {};
  const auto request = xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, shape->width, shape->height, ~0U);
  const auto pixels = Owned(xcb_get_image_reply(x, request, nullptr));
  if (!pixels) return {};
  cv::Mat view;
  // The inner Mat only borrows the reply's buffer; the conversion copies it before `pixels` frees
  // it.
  cv::cvtColor(cv::Mat(shape->height, shape->width, CV_8UC4, xcb_get_image_data(pixels.get())), view,
               cv::COLOR_BGRA2BGR);
  return view;
}

void Operator::MiddleClick(const std::string& title, cv::Point place) const {
  Xdotool(MoveTo(RaiseWindow(title), place) + " click 2");
  std::this_thread::sleep_for(kReactionTime);
}

void Operator::PressKey(const std::string& title) const {
  const std::string window = RaiseWindow(title);
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  // A key sent before the window listens would be lost, so it is pressed again about every second
  // until finished_ reports a stop.
  while (!finished_.stop_requested()) {
    if (std::chrono::steady_clock::now() > deadline) GiveUp("a key does not end the wait in " + title);
    Xdotool(MoveTo(window, {5, 5}) + " key a");
    std::this_thread::sleep_for(4 * kReactionTime);
  }
}

}  // namespace kcv::test
