/*
 * Runs X11Window against a live display through X11TestDriver, and skips when no display with
 * XTest exists. SetUp opens a top-level window titled "host" at 100, 100. Most tests open the
 * window under test as its 120 x 80 child, placed 20, 10 inside it. The driver then moves the
 * pointer, clicks and types from outside. Each test checks the events the window reports through
 * WaitForEvents and PollEvents, what the display shows of it, and what the window says about
 * itself: its parent and top-level window, its XEmbed property, its close box, and whether anyone
 * can see it.
 */
#include "platform/graphics/X11Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PixelPrinting.h"
#include "X11TestDriver.h"

namespace {

using Kind = gfx::WindowEvent::Kind;

// The parent stands in for a host's window; the window under test is its
// child, 20, 10 into it.
constexpr int kParentX = 100;
constexpr int kParentY = 100;
constexpr int kChildX = 20;
constexpr int kChildY = 10;
// The child's size also sizes Pattern and the pop-up in the strip test.
constexpr int kChildW = 120;
constexpr int kChildH = 80;

// driver and parent are set in SetUp; without a display the test skips before any window is
// opened.
class X11WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    driver = X11TestDriver::Open();
    if (!driver) GTEST_SKIP() << "no X display with XTest";
    parent = driver->OpenPlacedWindow(kParentX, kParentY, "host");
    // A failed ASSERT in SetUp ends the test before its body runs.
    ASSERT_TRUE(parent);
  }

  std::unique_ptr<gfx::X11Window> OpenChild(bool keyboard = true) {
    gfx::WindowOptions options;
    // false gives a child that takes no keys, which the test of keys going to the parent relies
    // on.
    options.keyboard = keyboard;
    options.parent = parent->Id();
    options.x = kChildX;
    options.y = kChildY;
    options.width = kChildW;
    options.height = kChildH;
    return gfx::X11Window::Open(options);
  }

  // Screen position of a point of the child.
  int ScreenX(int x) const { return kParentX + kChildX + x; }
  // For example, the child's point 30, 20 is at 150, 130 on the screen.
  int ScreenY(int y) const { return kParentY + kChildY + y; }

  // Mouse events (motion only with a button held) until count have come.
  static std::vector<gfx::WindowEvent> MouseEvents(gfx::X11Window& window, size_t count) {
    std::vector<gfx::WindowEvent> events;
    // Polls in short waits until count events have arrived or WaitFor's limit passes, so fewer may
    // come back and callers compare the size; extra events from the same poll are kept.
    X11TestDriver::WaitFor([&] {
      window.WaitForEvents(10);
      window.PollEvents([&](const gfx::WindowEvent& e) {
        // Motion with no button held is dropped, so pointer moves the driver makes before a press
        // add nothing; keys are dropped too.
        const bool idleMotion = e.kind == Kind::kMotion && !e.left && !e.right;
        if (e.kind != Kind::kKeyDown && !idleMotion) events.push_back(e);
      });
      return events.size() >= count;
    });
    return events;
  }

  static std::vector<gfx::WindowEvent> KeyEvents(gfx::X11Window& window, size_t count) {
    std::vector<gfx::WindowEvent> events;
    // The same polling as MouseEvents, keeping only kKeyDown.
    X11TestDriver::WaitFor([&] {
      window.WaitForEvents(10);
      window.PollEvents([&](const gfx::WindowEvent& e) {
        if (e.kind == Kind::kKeyDown) events.push_back(e);
      });
      return events.size() >= count;
    });
    return events;
  }

  std::unique_ptr<X11TestDriver> driver;
  std::unique_ptr<gfx::X11Window> parent;
};

gfx::Surface Pattern() {
  // Every pixel differs: red is 2x up to 238, green 3y up to 237 and blue (x + y) mod 256, all
  // within 0 to 255 for 120 x 80.
  gfx::Surface surface(kChildW, kChildH);
  for (int y = 0; y < kChildH; ++y) {
    for (int x = 0; x < kChildW; ++x) {
      surface.SetPixel(x, y, gfx::Color::FromArgb(255, x * 2, y * 3, (x + y) % 256));
    }
  }
  // Straight alpha shows over black.
  surface.SetPixel(5, 5, gfx::Color::FromArgb(128, 200, 100, 50));
  // With alpha 0 this pixel is expected to show as black.
  surface.SetPixel(6, 5, gfx::Color::FromArgb(0, 200, 100, 50));
  return surface;
}

gfx::Color OverBlack(gfx::Color c) {
  // Rounds v times alpha over 255 to the nearest value: for alpha 128, the pixel 200, 100, 50 is
  // expected as 100, 50, 25, since (200 * 128 + 127) / 255 = 100; alpha 255 leaves every channel
  // as it is.
  auto scale = [&](int v) { return (v * c.a + 127) / 255; };
  return gfx::Color::FromArgb(255, scale(c.r), scale(c.g), scale(c.b));
}

void ExpectShows(const gfx::Surface& shot, const gfx::Surface& surface) {
  // These ASSERTs return only from this helper, not from the calling test.
  ASSERT_EQ(shot.Width(), surface.Width());
  ASSERT_EQ(shot.Height(), surface.Height());
  int wrong = 0;
  // Stops after five wrong pixels so that a broken screenshot does not flood the log.
  for (int y = 0; y < surface.Height() && wrong < 5; ++y) {
    for (int x = 0; x < surface.Width() && wrong < 5; ++x) {
      const gfx::Color expected = OverBlack(surface.GetPixel(x, y));
      if (shot.GetPixel(x, y) != expected) {
        ++wrong;
        ADD_FAILURE() << "pixel " << x << ", " << y << ": "
                      << ::testing::PrintToString(shot.GetPixel(x, y)) << " instead of "
                      << ::testing::PrintToString(expected);
      }
    }
  }
}

TEST_F(X11WindowTest, OpensInsideItsParentAndShowsTheSurface) {
  auto child = OpenChild();
  ASSERT_TRUE(child);
  // While it lives, the child is the parent's only child.
  EXPECT_EQ(driver->ChildCount(parent->Id()), 1);
  EXPECT_GE(child->Fd(), 0);
  const X11TestDriver::Geometry where = driver->GeometryOf(child->Id());
  EXPECT_EQ(where.x, ScreenX(0));
  EXPECT_EQ(where.y, ScreenY(0));
  // The parent is the top-level window here because no window manager frames it.
  EXPECT_EQ(child->TopLevelId(), parent->Id());
  // An XEmbed client, version 0, asking to be mapped.
  EXPECT_EQ(driver->Property32(child->Id(), "_XEMBED_INFO"), (std::vector<long>{0, 1}));
  int x = 0;
  int y = 0;
  // ToScreen adds the child's screen origin, so 7, 9 becomes 127, 119.
  child->ToScreen(7, 9, &x, &y);
  EXPECT_EQ(x, ScreenX(7));
  EXPECT_EQ(y, ScreenY(9));

  const gfx::Surface surface = Pattern();
  child->Show(surface, surface.Bounds());
  // Syncing first makes the screenshot read what Show sent.
  child->Sync();
  ExpectShows(driver->Screenshot(child->Id()), surface);

  child.reset();
  // Destroying the child removes it from its parent.
  EXPECT_EQ(driver->ChildCount(parent->Id()), 0);
}

TEST_F(X11WindowTest, ShowCopiesOnlyTheAreaAndExposeRepaintsFromWhatWasShown) {
  auto child = OpenChild();
  ASSERT_TRUE(child);
  gfx::Surface surface = Pattern();
  child->Show(surface, surface.Bounds());
  gfx::Surface changed(kChildW, kChildH);
  changed.Clear(gfx::Color::FromArgb(255, 255, 255, 255));
  const gfx::Rect area{10, 20, 30, 25};
  // Only the area {10, 20, 30, 25} of the white surface, columns 10 to 29 of rows 20 to 24, is
  // expected to reach the window.
  child->Show(changed, area);
  // Areas reaching outside the window are clipped, not refused.
  child->Show(changed, gfx::Rect{-50, -50, 1, 1});
  // This rect ends at 170, 130, so clipping leaves only the last pixel, 119, 79; the one above,
  // -50, -50 to 1, 1, leaves only 0, 0.
  child->Show(changed, gfx::Rect{kChildW - 1, kChildH - 1, kChildW + 50, kChildH + 50});
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) surface.SetPixel(x, y, changed.GetPixel(x, y));
  }
  // Each clipped Show changed one corner pixel, so the expected surface takes white there too.
  surface.SetPixel(0, 0, changed.GetPixel(0, 0));
  surface.SetPixel(kChildW - 1, kChildH - 1, changed.GetPixel(0, 0));
  child->Sync();
  ExpectShows(driver->Screenshot(child->Id()), surface);

  driver->ExposeWindow(child->Id());
  // Checks that the clear really blanked the window; otherwise the check after the repaint would
  // prove nothing.
  ASSERT_NE(driver->Screenshot(child->Id()).GetPixel(50, 50), OverBlack(surface.GetPixel(50, 50)))
      << "clearing should have blanked the window";
  // The repaint is expected to come, while events are polled, from what Show last received, with
  // nothing shown again by the test.
  child->WaitForEvents(1000);
  child->PollEvents([](const gfx::WindowEvent&) {});
  child->Sync();
  ExpectShows(driver->Screenshot(child->Id()), surface);
}

struct MouseCase {
  const char* name;
  std::function<void(X11TestDriver&, int x0, int y0)> act;  // x0, y0: screen spot of 30, 20
  // kind, x, y, left, right, shift, ctrl, alt, wheel
  std::vector<std::tuple<Kind, int, int, bool, bool, bool, bool, bool, int>> expected;
};

TEST_F(X11WindowTest, ReportsButtonsWheelDragDoubleClicksAndModifiers) {
  // Holds a modifier down around one press and release at the spot.
  const auto withKey = [](const char* key, int button) {
    return [key, button](X11TestDriver& d, int x, int y) {
      d.MoveTo(x, y);
      d.KeyDown(key);
      d.Press(button);
      d.Release(button);
      d.KeyUp(key);
    };
  };
  // clang-format off
  const MouseCase cases[] = {
      {"left click", [](X11TestDriver& d, int x, int y) { d.Click(x, y, 1); },
       {{Kind::kButtonDown, 30, 20, true, false, false, false, false, 0},
        {Kind::kButtonUp,   30, 20, true, false, false, false, false, 0}}},
      {"right click", [](X11TestDriver& d, int x, int y) { d.Click(x, y, 3); },
       {{Kind::kButtonDown, 30, 20, false, true, false, false, false, 0},
        {Kind::kButtonUp,   30, 20, false, true, false, false, false, 0}}},
      {"double click", [](X11TestDriver& d, int x, int y) { d.Click(x, y, 1); d.Click(x + 2, y, 1); },
       {{Kind::kButtonDown,  30, 20, true, false, false, false, false, 0},
        {Kind::kButtonUp,    30, 20, true, false, false, false, false, 0},
        {Kind::kDoubleClick, 32, 20, true, false, false, false, false, 0},
        {Kind::kButtonUp,    32, 20, true, false, false, false, false, 0}}},
      {"third click starts over",
       [](X11TestDriver& d, int x, int y) { d.Click(x, y, 1); d.Click(x, y, 1); d.Click(x, y, 1); },
       {{Kind::kButtonDown,  30, 20, true, false, false, false, false, 0},
        {Kind::kButtonUp,    30, 20, true, false, false, false, false, 0},
        {Kind::kDoubleClick, 30, 20, true, false, false, false, false, 0},
        {Kind::kButtonUp,    30, 20, true, false, false, false, false, 0},
        {Kind::kButtonDown,  30, 20, true, false, false, false, false, 0},
        {Kind::kButtonUp,    30, 20, true, false, false, false, false, 0}}},
      {"clicks too far apart", [](X11TestDriver& d, int x, int y) { d.Click(x, y, 1); d.Click(x + 10, y, 1); },
       {{Kind::kButtonDown, 30, 20, true, false, false, false, false, 0},
        {Kind::kButtonUp,   30, 20, true, false, false, false, false, 0},
        {Kind::kButtonDown, 40, 20, true, false, false, false, false, 0},
        {Kind::kButtonUp,   40, 20, true, false, false, false, false, 0}}},
      {"left then right", [](X11TestDriver& d, int x, int y) { d.Click(x, y, 1); d.Click(x, y, 3); },
       {{Kind::kButtonDown, 30, 20, true, false, false, false, false, 0},
        {Kind::kButtonUp,   30, 20, true, false, false, false, false, 0},
        {Kind::kButtonDown, 30, 20, false, true, false, false, false, 0},
        {Kind::kButtonUp,   30, 20, false, true, false, false, false, 0}}},
      {"wheel", [](X11TestDriver& d, int x, int y) { d.Click(x, y, 4); d.Click(x, y, 5); },
       {{Kind::kWheel, 30, 20, false, false, false, false, false, 1},
        {Kind::kWheel, 30, 20, false, false, false, false, false, -1}}},
      {"drag", [](X11TestDriver& d, int x, int y) { d.MoveTo(x, y); d.Press(1); d.MoveTo(x, y + 15); d.Release(1); },
       {{Kind::kButtonDown, 30, 20, true, false, false, false, false, 0},
        {Kind::kMotion,     30, 35, true, false, false, false, false, 0},
        {Kind::kButtonUp,   30, 35, true, false, false, false, false, 0}}},
      {"shift", withKey("Shift_L", 1),
       {{Kind::kButtonDown, 30, 20, true, false, true, false, false, 0},
        {Kind::kButtonUp,   30, 20, true, false, true, false, false, 0}}},
      {"ctrl", withKey("Control_L", 1),
       {{Kind::kButtonDown, 30, 20, true, false, false, true, false, 0},
        {Kind::kButtonUp,   30, 20, true, false, false, true, false, 0}}},
      {"alt", withKey("Alt_L", 3),
       {{Kind::kButtonDown, 30, 20, false, true, false, false, true, 0},
        {Kind::kButtonUp,   30, 20, false, true, false, false, true, 0}}},
  };
  // clang-format on
  for (const MouseCase& c : cases) {
    // Names the case in every failure inside this round.
    SCOPED_TRACE(c.name);
    // A fresh window each time, so no press of one case pairs with another's.
    auto child = OpenChild();
    ASSERT_TRUE(child);
    // Syncing first makes sure the window exists on the display before the pointer acts on it.
    child->Sync();
    c.act(*driver, ScreenX(30), ScreenY(20));
    const std::vector<gfx::WindowEvent> events = MouseEvents(*child, c.expected.size());
    ASSERT_EQ(events.size(), c.expected.size());
    for (size_t i = 0; i < events.size(); ++i) {
      const gfx::WindowEvent& e = events[i];
      EXPECT_EQ(std::make_tuple(e.kind, e.x, e.y, e.left, e.right, e.shift, e.ctrl, e.alt, e.wheel),
                c.expected[i])
          << "event " << i;
      // The screen position is expected to be the window point moved by the child's origin, 120,
      // 110.
      EXPECT_EQ(e.screenX, ScreenX(e.x)) << "event " << i;
    }
  }
}

TEST_F(X11WindowTest, ReportsKeysByNameAndTheTextTheyType) {
  auto child = OpenChild();
  ASSERT_TRUE(child);
  child->Sync();
  // Keys go where the pointer is, with nothing else holding the focus.
  driver->MoveTo(ScreenX(5), ScreenY(5));
  // "aZ1." gives five key-downs, Shift_L before Z included; with Return, BackSpace, Escape, Left,
  // Control_L, a, Alt_L, f, F4 and F10, 15 are awaited.
  driver->Type("aZ1.");
  driver->Key("Return");
  driver->Key("BackSpace");
  driver->Key("Escape");
  driver->Key("Left");
  driver->KeyDown("Control_L");
  driver->Key("a");
  driver->KeyUp("Control_L");
  driver->KeyDown("Alt_L");
  driver->Key("f");
  driver->KeyUp("Alt_L");
  driver->Key("F4");
  driver->Key("F10");
  const std::vector<gfx::WindowEvent> events = KeyEvents(*child, 15);
  // key, text, ctrl, alt
  const std::vector<std::tuple<gfx::Key, std::string, bool, bool>> expected = {
      {gfx::Key::kOther, "a", false, false}, {gfx::Key::kOther, "Z", false, false},
      {gfx::Key::kOther, "1", false, false}, {gfx::Key::kOther, ".", false, false},
      {gfx::Key::kEnter, "", false, false},  {gfx::Key::kBackspace, "", false, false},
      {gfx::Key::kEscape, "", false, false}, {gfx::Key::kLeft, "", false, false},
      {gfx::Key::kOther, "a", true, false},  {gfx::Key::kOther, "f", false, true},
      {gfx::Key::kF4, "", false, false},     {gfx::Key::kF10, "", false, false},
  };
  // Shift, Control and Alt themselves come as keys typing nothing.
  std::vector<std::tuple<gfx::Key, std::string, bool, bool>> got;
  for (const gfx::WindowEvent& e : events) {
    // This drops the three modifier keys, leaving the twelve expected.
    if (e.key == gfx::Key::kOther && e.text.empty()) continue;
    got.emplace_back(e.key, e.text, e.ctrl, e.alt);
  }
  EXPECT_EQ(got, expected);
}

TEST_F(X11WindowTest, AChildThatTakesNoKeysLeavesThemToItsParent) {
  auto child = OpenChild(false);
  ASSERT_TRUE(child);
  child->Sync();
  driver->MoveTo(ScreenX(5), ScreenY(5));
  driver->Type("q");
  // The key is looked for on the parent, since the child takes none.
  const std::vector<gfx::WindowEvent> events = KeyEvents(*parent, 1);
  ASSERT_EQ(events.size(), 1u);
  // The pointer sits at the child's 5, 5, which is 25, 15 in the parent.
  EXPECT_EQ(events[0].text, "q");
  EXPECT_EQ(events[0].x, kChildX + 5) << "where the pointer is, in the parent";
  // A key goes to one window only.
  bool childHeard = false;
  // The child is polled once, without waiting.
  child->PollEvents([&](const gfx::WindowEvent& e) { childHeard |= e.kind == Kind::kKeyDown; });
  EXPECT_FALSE(childHeard);
}

TEST_F(X11WindowTest, PopupSeesPressesOutsideItself) {
  gfx::WindowOptions options;
  // The strip test below finds such a window among override-redirect ones; with no window manager
  // it opens at exactly 600, 500.
  options.kind = gfx::WindowOptions::Kind::kPopup;
  options.x = 600;
  options.y = 500;
  options.width = 50;
  options.height = 40;
  auto popup = gfx::X11Window::Open(options);
  ASSERT_TRUE(popup);
  EXPECT_EQ(driver->GeometryOf(popup->Id()).x, 600);
  // The click at 590, 480 lies 10 to the left of the pop-up and 20 above it, outside it.
  driver->Click(590, 480, 1);
  const std::vector<gfx::WindowEvent> events = MouseEvents(*popup, 2);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, Kind::kButtonDown);
  // A press outside the window is given relative to its origin, hence the negative values.
  EXPECT_EQ(events[0].x, -10);
  EXPECT_EQ(events[0].y, -20);
  EXPECT_EQ(events[0].screenX, 590);
}

// A large image reaches the display in strips from the top; the driver's
// tests look at a pop-up only once it has all of them.
TEST_F(X11WindowTest, APopupCountsAsDrawnOnlyOnceItsLastRowsAre) {
  gfx::WindowOptions options;
  options.kind = gfx::WindowOptions::Kind::kPopup;
  options.x = 600;
  options.y = 500;
  options.width = kChildW;
  options.height = kChildH;
  auto popup = gfx::X11Window::Open(options);
  ASSERT_TRUE(popup);
  gfx::Surface surface(kChildW, kChildH);
  surface.Clear(gfx::Color::FromArgb(255, 200, 200, 200));
  // Rect {0, 0, 120, 40} draws only rows 0 to 39, so the probe at 117, 77 stays black.
  popup->Show(surface, gfx::Rect{0, 0, kChildW, kChildH / 2});
  popup->Sync();
  // WaitForPopup gives up after WaitFor's limit and answers id 0 when no pop-up is painted.
  EXPECT_EQ(driver->WaitForPopup().id, 0u) << "only its upper half is drawn";
  // No Sync is needed, since WaitForPopup keeps polling until the rest arrives.
  popup->Show(surface, surface.Bounds());
  EXPECT_EQ(driver->WaitForPopup().id, popup->Id());
}

TEST_F(X11WindowTest, TopLevelWindowReportsTheCloseBox) {
  // Nothing has asked yet, so no close is pending.
  EXPECT_FALSE(parent->CloseRequested());
  driver->RequestClose(parent->Id());
  bool closeSeen = false;
  X11TestDriver::WaitFor([&] {
    parent->WaitForEvents(10);
    parent->PollEvents([&](const gfx::WindowEvent& e) { closeSeen |= e.kind == Kind::kCloseRequest; });
    return closeSeen;
  });
  EXPECT_TRUE(closeSeen);
  EXPECT_TRUE(parent->CloseRequested());
  // The title still reads, so the request alone does not destroy the window.
  EXPECT_EQ(driver->Title(parent->Id()), "host");
}

TEST_F(X11WindowTest, TopLevelIsTheManagedWindowInsideAWindowManagersFrame) {
  // The parent plays a window manager's frame around the host's window.
  gfx::WindowOptions options;
  options.parent = parent->Id();
  options.width = 200;
  options.height = 150;
  // hostWindow is the parent's child and editor is hostWindow's, giving the chain root, parent,
  // hostWindow, editor.
  auto hostWindow = gfx::X11Window::Open(options);
  ASSERT_TRUE(hostWindow);
  options.parent = hostWindow->Id();
  options.width = 50;
  options.height = 50;
  auto editor = gfx::X11Window::Open(options);
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->TopLevelId(), parent->Id()) << "no window manager: the last before the root";
  // Once hostWindow carries WM_STATE it is taken as the top-level window, though it is not a child
  // of the root.
  driver->MarkAsManaged(hostWindow->Id());
  EXPECT_EQ(editor->TopLevelId(), hostWindow->Id());
}

TEST_F(X11WindowTest, MissingParentGivesNoWindowAndAReason) {
  gfx::WindowOptions options;
  options.parent = 0x3ffffff;  // no such window
  options.width = 10;
  options.height = 10;
  std::string error;
  // Open is expected to fail and give its reason through error.
  EXPECT_FALSE(gfx::X11Window::Open(options, &error));
  EXPECT_FALSE(error.empty());
  // The process survives the display's error and windows still open.
  EXPECT_TRUE(OpenChild());
}

// A window that nobody can see need not be drawn: covered whole by another
// window, inside a host window that is unmapped, or unmapped itself.
TEST_F(X11WindowTest, KnowsWhenNobodyCanSeeIt) {
  enum class How { kCovered, kParentUnmapped, kUnmapped };
  // Each way of hiding runs on a fresh child and is undone before the round ends.
  for (How how : {How::kCovered, How::kParentUnmapped, How::kUnmapped}) {
    SCOPED_TRACE(static_cast<int>(how));
    std::unique_ptr<gfx::X11Window> child = OpenChild();
    // Polls events until IsVisible matches, up to WaitFor's limit, so the window can learn of the
    // change as events arrive.
    const auto becomes = [&](bool visible) {
      return X11TestDriver::WaitFor([&] {
        child->WaitForEvents(10);
        child->PollEvents([](const gfx::WindowEvent&) {});
        return child->IsVisible() == visible;
      });
    };
    ASSERT_TRUE(becomes(true));
    // Covering part of it hides nothing.
    std::unique_ptr<gfx::X11Window> partCover =
        driver->OpenPlacedWindow(ScreenX(kChildW / 2), ScreenY(0), "part");
    std::unique_ptr<gfx::X11Window> cover;
    switch (how) {
      case How::kCovered:
        // At 100, 100 and 300 x 200, the cover spans screen columns 100 to 399 and rows 100 to
        // 299, all of the child's 120 to 239 by 110 to 189.
        cover = driver->OpenPlacedWindow(kParentX, kParentY, "cover");
        break;
      case How::kParentUnmapped:
        // The child stays mapped but can no longer be viewed.
        driver->SetMapped(parent->Id(), false);
        break;
      case How::kUnmapped:
        driver->SetMapped(child->Id(), false);
        break;
    }
    EXPECT_TRUE(becomes(false));
    switch (how) {
      case How::kCovered:
        // Destroying the cover shows the child again, while partCover still overlaps part of it.
        cover.reset();
        break;
      case How::kParentUnmapped:
        // Mapping raises the parent, so partCover ends up below it.
        driver->SetMapped(parent->Id(), true);
        break;
      case How::kUnmapped:
        driver->SetMapped(child->Id(), true);
        break;
    }
    EXPECT_TRUE(becomes(true));
  }
}

}  // namespace
