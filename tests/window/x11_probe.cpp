// Looks at the game's window from outside, as a player's desktop would: waits for the
// window, checks its size, grabs its pixels into a PNG, checks it shows a picture, then
// closes it the way a window manager's close button does.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return Fail("usage: x11_probe TITLE WIDTH HEIGHT OUT.png");
  const std::string title = argv[1];
  const int wantW = std::atoi(argv[2]), wantH = std::atoi(argv[3]);
  Display* d = XOpenDisplay(nullptr);
  if (!d) return Fail("no X display");
  XSetErrorHandler(NoteXError);
  auto find = [&] {
    Window found = 0;
    for (int i = 0; i < 300 && !found; ++i) {
      g_xError = false;
      found = FindWindow(d, DefaultRootWindow(d), title);
      if (g_xError) found = 0;  // the tree changed under us
      if (!found) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return found;
  };
  Window w = find();
  if (!w) return Fail("the window never appeared");
  // The first frames may rightly be one colour (a fade, a black logo screen): look again
  // every half second until a picture shows, for ten seconds at most.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  w = find();
  if (!w) return Fail("the window went away");
  XWindowAttributes attr{};
  std::vector<std::uint32_t> pixels;
  std::set<std::uint32_t> colours;
  for (int attempt = 0; attempt < 20 && colours.size() < 2; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(500));
    g_xError = false;
    XImage* img = nullptr;
    if (XGetWindowAttributes(d, w, &attr) && !g_xError)
      img = XGetImage(d, w, 0, 0, attr.width, attr.height, AllPlanes, ZPixmap);
    XSync(d, False);
    if (!img || g_xError) {
      if (img) XDestroyImage(img);
      w = find();
      if (!w) return Fail("the window went away");
      continue;
    }
    pixels.assign(static_cast<std::size_t>(attr.width) * attr.height, 0);
    colours.clear();
    for (int y = 0; y < attr.height; ++y)
      for (int x = 0; x < attr.width; ++x) {
        std::uint32_t p = XGetPixel(img, x, y) & 0xFFFFFF;
        pixels[static_cast<std::size_t>(y) * attr.width + x] = p;
        if (colours.size() < 16) colours.insert(p);
      }
    XDestroyImage(img);
  }
  std::printf("window 0x%lx: %dx%d, %zu colours or more\n", w, attr.width, attr.height, colours.size());
  plat::WritePng(argv[4], pixels.data(), attr.width, attr.height);
  int rc = 0;
  if (attr.width != wantW || attr.height != wantH) rc = Fail("the window has the wrong size");
  if (colours.size() < 2) rc = Fail("the window shows no picture (one colour only)");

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
