/*
 * Starts and watches child processes, and acts as an X client towards the display they use.
 * XServer::Start runs Xvfb as a Child and learns its display name, which callers hand to the
 * window functions. Those each open a connection of their own and close it on return, so they
 * share nothing but the process-wide X error handler. Waits for a child, a display or a window
 * poll through WaitUntil, so they end at a limit.
 */
#include "x_session.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>

extern char** environ;

namespace window_test {
namespace fs = std::filesystem;

Child::Child(const std::vector<std::string>& argv, const fs::path& folder,
             const std::vector<std::string>& extraEnvironment, const fs::path& log) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
  environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
  // These point into the strings' own buffers, so both string vectors must be complete first:
  // growing one later could move its strings and leave the pointers dangling.
  std::vector<char*> envp, args;
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<std::string> argvCopy = argv;
  for (auto& arg : argvCopy) args.push_back(arg.data());
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The actions run in this order in the child: a relative log path is therefore resolved inside
  // `folder`, and stderr copies a stdout that already leads to the log. Sharing one file offset
  // keeps the two from overwriting each other.
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  // A name without a slash, such as "Xvfb", is looked up in PATH. On failure the pid is -1, which
  // makes started() false and the other methods do nothing.
  if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
}

Child::~Child() {
  // A known exit code means the child was reaped, and its pid may by now belong to another
  // process, which must not be killed.
  if (!started() || exitCode_) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

void Child::Signal(int signal) const {
  if (started() && !exitCode_) kill(pid_, signal);
}

// Empty if the child never started or outlives the limit; a later call may then wait again. Once
// known, the code is kept and returned at once, since a child can be reaped only once.
std::optional<int> Child::WaitAtMost(Seconds limit) {
  if (!started() || exitCode_) return exitCode_;
  WaitUntil(
      [this] {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
        // A child ended by SIGKILL, signal 9, gives 137.
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return true;
      },
      limit);
  return exitCode_;
}

bool XvfbInstalled() {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "";
  for (std::size_t start = 0; start <= folders.size();) {
    // The last folder has no colon after it, so npos is cut down to the length. For
    // "/usr/bin:/bin" the ends are 8 and 13, and start 14 then stops the loop.
    const auto end = std::min(folders.find(':', start), folders.size());
    if (access((folders.substr(start, end - start) + "/Xvfb").c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

bool CatchesSignal(pid_t pid, int signal) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  // The line holds a hexadecimal mask in which signal n is bit n - 1: SIGHUP (1) is bit 0, SIGTERM
  // (15) is 0x4000. If the process is gone, the file does not open and the answer is false.
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("SigCgt:"))
      return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1) & 1) != 0;
  return false;
}

std::optional<XServer> XServer::Start(const fs::path& folder) {
  if (!XvfbInstalled()) return std::nullopt;
  // Xvfb picks a free display and writes its number into the file once it
  // accepts connections.
  const fs::path number = folder / "xvfb_display";
  // Opened without O_CLOEXEC on purpose of the call below: Xvfb must inherit the descriptor under
  // the number it is given.
  const int fd = open(number.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return std::nullopt;
  XServer server;
  // A Child can be neither copied nor moved, yet the XServer is returned by value; copies share
  // the process, and the last one ends it.
  server.process_ = std::make_shared<Child>(
      std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fd), "-screen", "0",
                               "1280x1024x24", "-nolisten", "tcp"},
      folder, std::vector<std::string>{}, folder / "xvfb.log");
  close(fd);
  std::string text;
  const bool ready = WaitUntil(
      [&] {
        text.clear();
        if (FILE* in = std::fopen(number.c_str(), "r")) {
          char line[32] = {};
          if (std::fgets(line, sizeof line, in)) text = line;
          std::fclose(in);
        }
        // Only the newline shows that the number is complete: a lone "1" might be the start of
        // "12".
        return text.find('\n') != std::string::npos;
      },
      Seconds(10));
  if (!ready) return std::nullopt;
  text.erase(text.find('\n'));
  server.display_ = std::string(":").append(text);
  return server;
}

namespace {

using DisplayPtr = std::unique_ptr<Display, int (*)(Display*)>;

// A window can go between listing it and asking about it (the game's own
// short-lived ones): such errors only mean "not this one".
int IgnoreError(Display*, XErrorEvent*) { return 0; }

DisplayPtr Open(const std::string& display) {
  // Xlib's default handler ends the whole process on an error reply, so this one is set before any
  // request is made. It stays set after the connection closes.
  XSetErrorHandler(IgnoreError);
  return DisplayPtr(XOpenDisplay(display.c_str()), &XCloseDisplay);
}

// Looks only at direct children of the root window, where top-level windows sit as long as no
// window manager wraps them in frames.
Window FindWindow(Display* display, const std::string& title) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    XWindowAttributes attributes{};
    if (XFetchName(display, children[i], &name) && name && title == name &&
        XGetWindowAttributes(display, children[i], &attributes) &&
        attributes.map_state == IsViewable)
      found = children[i];
    // XFetchName allocates the name, so it is freed for windows that do not match too.
    if (name) XFree(name);
  }
  if (children) XFree(children);
  return found;
}

}  // namespace

unsigned long WaitForWindow(const std::string& display, const std::string& title, Seconds limit) {
  const auto connection = Open(display);
  if (!connection) return 0;
  Window window = 0;
  WaitUntil([&] { return (window = FindWindow(connection.get(), title)) != 0; }, limit);
  return window;
}

bool SendCloseRequest(const std::string& display, unsigned long window) {
  const auto connection = Open(display);
  if (!connection) return false;
  XEvent event{};
  // Format 32 makes Xlib read the data as longs: the protocol atom first, then the time.
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(connection.get(), "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] =
      static_cast<long>(XInternAtom(connection.get(), "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the event goes to the client that created the window. A true answer
  // means it was sent, not that the program acted on it.
  const bool sent = XSendEvent(connection.get(), window, False, NoEventMask, &event) != 0;
  XSync(connection.get(), False);
  return sent;
}

bool MovePointer(const std::string& display, unsigned long window, int x, int y) {
  const auto connection = Open(display);
  if (!connection) return false;
  // With None as the source the pointer moves from wherever it is; x and y count from the window's
  // top left corner.
  XWarpPointer(connection.get(), None, window, 0, 0, 0, 0, x, y);
  XSync(connection.get(), False);
  return true;
}

std::vector<uint32_t> WindowPixels(const std::string& display, unsigned long window) {
  const auto connection = Open(display);
  XWindowAttributes attributes{};
  if (!connection || !XGetWindowAttributes(connection.get(), window, &attributes)) return {};
  // XDestroyImage is a macro: it cannot be named as the deleter itself.
  const auto destroy = [](XImage* image) { XDestroyImage(image); };
  const std::unique_ptr<XImage, decltype(destroy)> image(
      XGetImage(connection.get(), window, 0, 0, static_cast<unsigned>(attributes.width),
                static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap),
      destroy);
  // Reading fails, for example, when part of the window lies off the screen.
  if (!image) return {};
  std::vector<uint32_t> pixels;
  for (int y = 0; y < attributes.height; ++y)
    for (int x = 0; x < attributes.width; ++x)
      pixels.push_back(static_cast<uint32_t>(XGetPixel(image.get(), x, y)) & 0xffffff);
  return pixels;
}

bool CoverScreenFor(const std::string& display, Seconds time) {
  const auto connection = Open(display);
  if (!connection) return false;
  Display* d = connection.get();
  XSetWindowAttributes attributes{};
  // Keeps a window manager from placing or framing the cover.
  attributes.override_redirect = True;
  attributes.background_pixel = WhitePixel(d, DefaultScreen(d));
  const Window cover = XCreateWindow(
      d, DefaultRootWindow(d), 0, 0, static_cast<unsigned>(DisplayWidth(d, DefaultScreen(d))),
      static_cast<unsigned>(DisplayHeight(d, DefaultScreen(d))), 0, CopyFromParent, InputOutput,
      CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(d, cover);
  // Without this the map request could sit in Xlib's buffer during the sleep, and nothing would be
  // covered.
  XSync(d, False);
  std::this_thread::sleep_for(time);
  XDestroyWindow(d, cover);
  XSync(d, False);
  return true;
}

}  // namespace window_test
