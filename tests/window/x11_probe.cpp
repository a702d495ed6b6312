// Looks at the game's windows from outside, as a player's desktop would.
//
//   x11_probe TITLE WIDTH HEIGHT OUT.png
//     waits for the window, checks its size, grabs its pixels into a PNG, checks it shows
//     a picture, then closes it the way a window manager's close button does.
//   x11_probe --press-button N TITLE OUT.png
//     waits for a message box, grabs it into a PNG once it shows its text and buttons,
//     then clicks its button N (0 the leftmost) as a mouse would.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform_internal.h"

namespace {

std::string WindowName(Display* d, Window w) {
  Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
  Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::string name;
  if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
          Success &&
      data) {
    name.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
    return name;
  }
  char* plain = nullptr;
  if (XFetchName(d, w, &plain) && plain) {
    name = plain;
    XFree(plain);
  }
  return name;
}

Window FindWindow(Display* d, Window w, const std::string& title) {
  if (WindowName(d, w) == title) return w;
  Window root, parent, *children = nullptr;
  unsigned n = 0;
  Window found = 0;
  if (XQueryTree(d, w, &root, &parent, &children, &n)) {
    for (unsigned i = 0; i < n && !found; ++i) found = FindWindow(d, children[i], title);
    if (children) XFree(children);
  }
  return found;
}

// SDL may replace its first window while it picks a renderer; a request on the old one
// must not end the probe (Xlib's default handler exits), only make it look again.
bool g_xError = false;
int NoteXError(Display*, XErrorEvent*) {
  g_xError = true;
  return 0;
}

int Fail(const char* what) {
  std::fprintf(stderr, "x11_probe: %s\n", what);
  return 1;
}

// How long the game may take to show a window or to answer. Under the sanitizers, on a
// machine busy with other builds and tests, starting SDL and the game has taken far longer
// than it does alone; a window that comes sooner ends the wait sooner.
constexpr auto WindowWait = std::chrono::seconds(150);
using Deadline = std::chrono::steady_clock::time_point;
Deadline WaitFromNow() { return std::chrono::steady_clock::now() + WindowWait; }

// Windows on the display being made, shown, renamed or gone wake the probe; to be told,
// it asks before its first look at the window tree, so nothing made meanwhile is missed.
void WatchWindows(Display* d) {
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  XSync(d, False);
}

// Blocks until the display reports a change to the windows; false once the deadline has
// passed without one.
bool AwaitWindowChange(Display* d, Deadline deadline) {
  for (;;) {
    while (XPending(d) > 0) {
      XEvent e;
      XNextEvent(d, &e);
      // A new window gets its name after it is made: its renaming is what wakes us then.
      if (e.type == CreateNotify) XSelectInput(d, e.xcreatewindow.window, PropertyChangeMask);
      switch (e.type) {
        case CreateNotify:
        case MapNotify:
        case UnmapNotify:
        case DestroyNotify:
        case ReparentNotify:
        case PropertyNotify: return true;
        default: break;
      }
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd display{ConnectionNumber(d), POLLIN, 0};
    ::poll(&display, 1, static_cast<int>(left.count()));
  }
}

Window LookForWindow(Display* d, const std::string& title) {
  g_xError = false;
  const Window found = FindWindow(d, DefaultRootWindow(d), title);
  return g_xError ? 0 : found;  // on an error the tree changed under us
}

// The window of this title, once it is there; 0 when it never came.
Window AwaitWindow(Display* d, const std::string& title) {
  const Deadline deadline = WaitFromNow();
  for (;;) {
    if (const Window found = LookForWindow(d, title)) return found;
    if (!AwaitWindowChange(d, deadline)) return 0;
  }
}

struct Grab {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB
  std::size_t colours = 0;            // distinct colours, counted up to 16
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The window's pixels; false when it went away meanwhile.
bool GrabWindow(Display* d, Window w, Grab& out) {
  XWindowAttributes attr{};
  g_xError = false;
  XImage* img = nullptr;
  if (XGetWindowAttributes(d, w, &attr) && !g_xError)
    img = XGetImage(d, w, 0, 0, attr.width, attr.height, AllPlanes, ZPixmap);
  XSync(d, False);
  if (!img || g_xError) {
    if (img) XDestroyImage(img);
    return false;
  }
  out.width = attr.width;
  out.height = attr.height;
  out.pixels.assign(static_cast<std::size_t>(attr.width) * attr.height, 0);
  std::set<std::uint32_t> colours;
  for (int y = 0; y < attr.height; ++y)
    for (int x = 0; x < attr.width; ++x) {
      std::uint32_t p = XGetPixel(img, x, y) & 0xFFFFFF;
      out.pixels[static_cast<std::size_t>(y) * attr.width + x] = p;
      if (colours.size() < 16) colours.insert(p);
    }
  out.colours = colours.size();
  XDestroyImage(img);
  return true;
}

// The buttons of a message box, left to right, as the spans of the lowest band of rows
// that differ from the box's background (the button faces are filled, so each button is
// one unbroken span across its middle row). Empty when there is no such band.
struct Span {
  int left, right, y;
};
std::vector<Span> FindButtons(const Grab& g) {
  const std::uint32_t background = g.At(0, 0);
  auto rowDiffers = [&](int y) {
    for (int x = 0; x < g.width; ++x)
      if (g.At(x, y) != background) return true;
    return false;
  };
  int bottom = g.height - 1;
  while (bottom >= 0 && !rowDiffers(bottom)) --bottom;
  int top = bottom;
  while (top > 0 && rowDiffers(top - 1)) --top;
  std::vector<Span> buttons;
  if (bottom < 0) return buttons;
  const int y = (top + bottom) / 2;
  for (int x = 0; x < g.width;) {
    if (g.At(x, y) == background) {
      ++x;
      continue;
    }
    int end = x;
    while (end + 1 < g.width && g.At(end + 1, y) != background) ++end;
    if (end - x >= 16) buttons.push_back({x, end, y});
    x = end + 1;
  }
  return buttons;
}

void SendButtonClick(Display* d, Window w, int x, int y) {
  for (int type : {MotionNotify, ButtonPress, ButtonRelease}) {
    XEvent e{};
    e.type = type;
    if (type == MotionNotify) {
      e.xmotion.window = w;
      e.xmotion.root = DefaultRootWindow(d);
      e.xmotion.x = x;
      e.xmotion.y = y;
      e.xmotion.same_screen = True;
      XSendEvent(d, w, False, PointerMotionMask, &e);
    } else {
      e.xbutton.window = w;
      e.xbutton.root = DefaultRootWindow(d);
      e.xbutton.x = x;
      e.xbutton.y = y;
      e.xbutton.button = Button1;
      e.xbutton.same_screen = True;
      if (type == ButtonRelease) e.xbutton.state = Button1Mask;
      XSendEvent(d, w, False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
    }
    XFlush(d);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// The message box mode: grab it once its text and buttons show, then press a button.
int PressButton(Display* d, int button, const std::string& title, const char* png) {
  Window w = AwaitWindow(d, title);
  if (!w) return Fail("the message box never appeared");
  Grab g;
  std::vector<Span> buttons;
  // Drawing its contents sends no event: look at them until they are all there.
  for (const Deadline deadline = WaitFromNow(); std::chrono::steady_clock::now() < deadline;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    if (!GrabWindow(d, w, g)) return Fail("the message box went away");
    buttons = FindButtons(g);
    if (g.colours >= 3 && static_cast<int>(buttons.size()) > button) break;
  }
  std::printf("message box 0x%lx: %dx%d, %zu colours or more, %zu buttons\n", w, g.width, g.height, g.colours,
              buttons.size());
  plat::WritePng(png, g.pixels.data(), g.width, g.height);
  if (static_cast<int>(buttons.size()) <= button) return Fail("the message box shows too few buttons");
  const Span& b = buttons[static_cast<std::size_t>(button)];
  SendButtonClick(d, w, (b.left + b.right) / 2, b.y);
  // The box goes once it has its answer.
  for (const Deadline deadline = WaitFromNow();;) {
    if (!LookForWindow(d, title)) return 0;
    if (!AwaitWindowChange(d, deadline)) break;
  }
  return Fail("the message box stayed after its button was pressed");
}

}  // namespace

int main(int argc, char** argv) {
  const bool press = argc == 5 && std::strcmp(argv[1], "--press-button") == 0;
  if (argc != 5) return Fail("usage: x11_probe TITLE WIDTH HEIGHT OUT.png | --press-button N TITLE OUT.png");
  Display* d = XOpenDisplay(nullptr);
  if (!d) return Fail("no X display");
  XSetErrorHandler(NoteXError);
  WatchWindows(d);
  if (press) {
    const int rc = PressButton(d, std::atoi(argv[2]), argv[3], argv[4]);
    XCloseDisplay(d);
    return rc;
  }
  const std::string title = argv[1];
  const int wantW = std::atoi(argv[2]), wantH = std::atoi(argv[3]);
  Window w = AwaitWindow(d, title);
  if (!w) return Fail("the window never appeared");
  // The first frames may rightly be one colour (a fade, a black logo screen): look again
  // every half second until a picture shows.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  w = AwaitWindow(d, title);
  if (!w) return Fail("the window went away");
  Grab g;
  for (const Deadline deadline = WaitFromNow();
       g.colours < 2 && std::chrono::steady_clock::now() < deadline;) {
    if (!g.pixels.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(500));
    if (!GrabWindow(d, w, g)) {
      w = AwaitWindow(d, title);
      if (!w) return Fail("the window went away");
    }
  }
  std::printf("window 0x%lx: %dx%d, %zu colours or more\n", w, g.width, g.height, g.colours);
  plat::WritePng(argv[4], g.pixels.data(), g.width, g.height);
  int rc = 0;
  if (g.width != wantW || g.height != wantH) rc = Fail("the window has the wrong size");
  if (g.colours < 2) rc = Fail("the window shows no picture (one colour only)");

  Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
  Atom del = XInternAtom(d, "WM_DELETE_WINDOW", False);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = protocols;
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(del);
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, w, False, NoEventMask, &e);
  XFlush(d);
  XCloseDisplay(d);
  return rc;
}
