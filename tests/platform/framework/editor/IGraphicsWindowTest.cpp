#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "EditorTestKit.h"
#include "X11TestDriver.h"
#include "platform/framework/editor/IGraphics.h"
#include "platform/framework/editor/IKnobMultiControl.h"
#include "platform/framework/editor/ISwitchControl.h"
#include "platform/graphics/X11Window.h"
#include "tests/platform/winapi/support/SimulatedUser.h"

namespace {

using User = std::function<void(X11TestDriver&)>;

// The host's window, and where the editor's controls sit on the 200 x 100
// test surface. The editor fills the host window from its top-left corner.
constexpr int kHostX = 100;
constexpr int kHostY = 100;
constexpr int kKnobX = 10;  // 20 x 40, Gain
constexpr int kKnobY = 10;
constexpr int kSwitchX = 50;  // 10 x 10, Amp Simulation
constexpr int kSwitchY = 10;
constexpr int kEnumX = 70;  // 10 x 10, ToneStack Type (five display texts)
constexpr int kEnumY = 10;

class IGraphicsWindowTest : public ::testing::Test, public EditorFixture {
 protected:
  void SetUp() override {
    driver = X11TestDriver::Open();
    if (!driver) GTEST_SKIP() << "no X display with XTest";
    host = driver->OpenPlacedWindow(kHostX, kHostY, "host");
    ASSERT_TRUE(host);
    const IBitmap knob = Knob();
    const IBitmap toggle = Switch();
    knobIdx = pGraphics->AttachControl(new IKnobMultiControl(&plug, kKnobX, kKnobY, kGain, &knob));
    switchIdx = pGraphics->AttachControl(
        new ISwitchControl(&plug, kSwitchX, kSwitchY, kAmpSimulation, &toggle));
    pGraphics->AttachControl(new ISwitchControl(&plug, kEnumX, kEnumY, kToneStackType, &toggle));
    Attach();
  }

  void OpenEditor() {
    editorId = reinterpret_cast<unsigned long>(pGraphics->OpenWindow(HostHandle()));
    ASSERT_NE(editorId, 0u);
  }

  void* HostHandle() const { return reinterpret_cast<void*>(host->Id()); }

  // Runs the editor's two run-loop hooks, as a host would, until condition
  // holds.
  bool Serve(const std::function<bool()>& condition) {
    return X11TestDriver::WaitFor([&] {
      pollfd watch{pGraphics->GetWindowFd(), POLLIN, 0};
      poll(&watch, 1, 10);
      pGraphics->OnWindowEvents();
      pGraphics->OnWindowTimer();
      return condition();
    });
  }

  // Serves the editor while the user acts on another thread; for actions
  // that open a dialog, which runs inside OnWindowEvents.
  bool ServeWithUser(const User& user, const std::function<bool()>& condition) {
    return driver->WithUser<bool>(user, [&] { return Serve(condition); });
  }

  int ScreenX(int x) const { return kHostX + x; }
  int ScreenY(int y) const { return kHostY + y; }
  gfx::Color ShownAt(int x, int y) { return driver->Screenshot(editorId).GetPixel(x, y); }

  std::unique_ptr<X11TestDriver> driver;
  std::unique_ptr<gfx::X11Window> host;
  unsigned long editorId = 0;
  int knobIdx = -1;
  int switchIdx = -1;
};

gfx::Color Frame(int frame) { return FrameNumberColor(frame); }

TEST_F(IGraphicsWindowTest, OpensInsideTheHostWindowShowingTheSurface) {
  EXPECT_EQ(pGraphics->GetWindowFd(), -1);
  void* pWindow = pGraphics->OpenWindow(HostHandle());
  ASSERT_TRUE(pWindow);
  editorId = reinterpret_cast<unsigned long>(pWindow);
  EXPECT_EQ(driver->ChildCount(host->Id()), 1);
  const X11TestDriver::Geometry where = driver->GeometryOf(editorId);
  EXPECT_EQ(where.x, kHostX);
  EXPECT_EQ(where.width, pGraphics->Width());
  EXPECT_EQ(where.height, pGraphics->Height());
  EXPECT_GE(pGraphics->GetWindowFd(), 0);
  EXPECT_NE(pGraphics->GetPlatformDialogs(), nullptr);
  EXPECT_NE(pGraphics->GetPlatformDialogs(), &dialogs) << "the window brings its own dialogs";

  // The screen shows the rendered surface: the knob at Gain 5 (frame 50), the
  // switch on, black where nothing is drawn.
  const gfx::Surface shot = driver->Screenshot(editorId);
  const gfx::Surface& drawn = pGraphics->GetDrawBitmap();
  const struct {
    int x, y;
    gfx::Color color;
  } telling[] = {
      {kKnobX + 5, kKnobY + 5, Frame(50)},
      {kSwitchX + 2, kSwitchY + 8, Frame(1)},
      {150, 80, gfx::Color::FromArgb(255, 0, 0, 0)},
  };
  for (const auto& t : telling) {
    EXPECT_EQ(shot.GetPixel(t.x, t.y), t.color) << t.x << ", " << t.y;
    EXPECT_EQ(drawn.GetPixel(t.x, t.y).r, t.color.r) << t.x << ", " << t.y;
  }

  pGraphics->CloseWindow();
  EXPECT_EQ(driver->ChildCount(host->Id()), 0);
  EXPECT_EQ(pGraphics->GetWindowFd(), -1);
  EXPECT_EQ(pGraphics->GetPlatformDialogs(), nullptr);
  pGraphics->CloseWindow();
  pGraphics->OnWindowEvents();
  pGraphics->OnWindowTimer();
}

TEST_F(IGraphicsWindowTest, ClickingTheSwitchTogglesItsParameterOnScreenToo) {
  OpenEditor();
  driver->Click(ScreenX(kSwitchX + 5), ScreenY(kSwitchY + 5));
  ASSERT_TRUE(Serve([&] { return plug.Normalized(kAmpSimulation) == 0.0; }));
  EXPECT_EQ(plug.mEdits, (std::vector<std::string>{"begin 1", "perform 1", "end 1"}));
  EXPECT_EQ(ShownAt(kSwitchX + 5, kSwitchY + 5), Frame(0));
}

struct DragCase {
  const char* name;
  const char* modifier;  // key held, or null
  int dy;
  double gain;  // normalised afterwards, from 0.5
};

TEST_F(IGraphicsWindowTest, DraggingTheKnobMovesItsParameter) {
  // A knob 40 high with gearing 4 moves 1/160 a pixel, ten times finer with shift or ctrl.
  const DragCase cases[] = {
      {"up", nullptr, -40, 0.75},
      {"down", nullptr, 16, 0.4},
      {"fine with shift", "Shift_L", -40, 0.525},
      {"fine with ctrl", "Control_L", 40, 0.475},
  };
  OpenEditor();
  int pressX = kKnobX + 2;
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.name);
    plug.SetParameterFromGUI(kGain, 0.5);
    pGraphics->SetParameterFromPlug(kGain, 0.5, true);
    // Presses apart, so that no two make a double click.
    const int x = ScreenX(pressX);
    pressX += 5;
    const int y = ScreenY(kKnobY + 20);
    if (c.modifier) driver->KeyDown(c.modifier);
    driver->MoveTo(x, y);
    driver->Press(1);
    for (int moved = 0; moved != c.dy;) {
      moved += c.dy < 0 ? -4 : 4;
      driver->MoveTo(x, y + moved);
    }
    driver->Release(1);
    if (c.modifier) driver->KeyUp(c.modifier);
    EXPECT_TRUE(Serve([&] { return std::abs(plug.Normalized(kGain) - c.gain) < 1e-9; }))
        << plug.Normalized(kGain);
    EXPECT_EQ(plug.mEdits.back(), "end 2");
  }
  const int frame = static_cast<int>(99 * 0.475 + 0.5);
  EXPECT_TRUE(Serve([&] { return ShownAt(kKnobX + 5, kKnobY + 5) == Frame(frame); }));
}

TEST_F(IGraphicsWindowTest, WheelStepsAndDoubleClickReturnsToTheDefault) {
  OpenEditor();
  const int x = ScreenX(kKnobX + 10);
  const int y = ScreenY(kKnobY + 20);
  driver->Click(x, y, 4);
  driver->Click(x, y, 4);
  ASSERT_TRUE(Serve([&] { return std::abs(plug.Normalized(kGain) - 0.52) < 1e-9; }))
      << plug.Normalized(kGain);
  driver->Click(x, y, 5);
  ASSERT_TRUE(Serve([&] { return std::abs(plug.Normalized(kGain) - 0.51) < 1e-9; }));
  driver->Click(x, y);
  driver->Click(x, y);
  ASSERT_TRUE(Serve([&] { return plug.Normalized(kGain) == 0.5; }));
}

TEST_F(IGraphicsWindowTest, RightClickOnTheKnobTypesAValue) {
  OpenEditor();
  ASSERT_TRUE(ServeWithUser(
      [&](X11TestDriver& d) {
        d.Click(ScreenX(kKnobX + 10), ScreenY(kKnobY + 20), 3);
        const X11TestDriver::Geometry entry = d.WaitForPopup();
        if (!entry.id) return;
        d.Type("7.5");
        d.Key("Return");
      },
      [&] { return plug.Normalized(kGain) == 0.75; }));
  EXPECT_TRUE(Serve([&] { return ShownAt(kKnobX + 5, kKnobY + 5) == Frame(74); }));
  // The entry took the release of the right click; the edit still ends.
  EXPECT_EQ(plug.mEdits, (std::vector<std::string>{"begin 2", "perform 2", "end 2"}));
}

TEST_F(IGraphicsWindowTest, MenuChosenByReleasingOverItWhileTheEditorKeepsDrawing) {
  OpenEditor();
  bool redrawnMeanwhile = false;
  ASSERT_TRUE(ServeWithUser(
      [&](X11TestDriver& d) {
        // Pressed on the control, dragged into the menu, released on "Type MS".
        d.MoveTo(ScreenX(kEnumX + 5), ScreenY(kEnumY + 5));
        d.Press(3);
        const X11TestDriver::Geometry menu = d.WaitForPopup();
        if (!menu.id) return;
        // The plug-in changes a control while the menu is open.
        pGraphics->SetControlFromPlug(knobIdx, 1.0);
        redrawnMeanwhile = X11TestDriver::WaitFor(
            [&] { return d.Screenshot(editorId).GetPixel(kKnobX + 5, kKnobY + 5) == Frame(99); });
        d.MoveTo(menu.x + 30, menu.y + 4 + 2 * 20 + 10);
        d.MoveTo(menu.x + 31, menu.y + 4 + 2 * 20 + 10);
        d.Release(3);
      },
      [&] { return plug.Normalized(kToneStackType) == 0.5; }));
  EXPECT_TRUE(redrawnMeanwhile);
}

TEST_F(IGraphicsWindowTest, ClosedFromInsideADialogTheWindowGoesWhenTheDialogIsOver) {
  OpenEditor();
  // A program's loop, which the menu's loop serves, closes the editor.
  winapi::WhenIdle([&] { pGraphics->CloseWindow(); });
  ASSERT_TRUE(ServeWithUser(
      [&](X11TestDriver& d) {
        d.Click(ScreenX(kEnumX + 5), ScreenY(kEnumY + 5), 3);
        if (d.WaitForPopup().id) d.Key("Escape");
      },
      [&] { return pGraphics->GetWindowFd() == -1 && driver->ChildCount(host->Id()) == 0; }));
  EXPECT_EQ(pGraphics->GetPlatformDialogs(), nullptr);
}

TEST_F(IGraphicsWindowTest, ClosingDuringAPressEndsTheEdit) {
  OpenEditor();
  driver->MoveTo(ScreenX(kKnobX + 10), ScreenY(kKnobY + 20));
  driver->Press(1);
  ASSERT_TRUE(Serve([&] { return !plug.mEdits.empty(); }));
  pGraphics->CloseWindow();
  driver->Release(1);
  EXPECT_EQ(plug.mEdits, (std::vector<std::string>{"begin 2", "end 2"}));
}

TEST_F(IGraphicsWindowTest, OpensAndClosesRepeatedlyWhileThePlugInChangesControls) {
  std::atomic<bool> stop{false};
  std::thread plugThread([&] {
    for (int i = 0; !stop; ++i) {
      pGraphics->SetControlFromPlug(knobIdx, (i % 100) / 99.0);
      pGraphics->SetControlFromPlug(switchIdx, i % 2);
      pGraphics->SetAllControlsDirty();
    }
  });
  const int filesBefore = OpenFileCount();
  int opened = 0;
  for (int i = 0; i < 200; ++i) {
    if (!pGraphics->OpenWindow(HostHandle())) break;
    ++opened;
    pGraphics->OnWindowEvents();
    pGraphics->OnWindowTimer();
    pGraphics->CloseWindow();
  }
  stop = true;
  plugThread.join();
  EXPECT_EQ(opened, 200);
  EXPECT_EQ(driver->ChildCount(host->Id()), 0);
  EXPECT_EQ(OpenFileCount(), filesBefore) << "display connections left open";
}

TEST_F(IGraphicsWindowTest, WithoutAParentOpensATopLevelWindowThatTheUserCanClose) {
  void* pWindow = pGraphics->OpenWindow(nullptr);
  ASSERT_TRUE(pWindow);
  editorId = reinterpret_cast<unsigned long>(pWindow);
  EXPECT_EQ(driver->Title(editorId), "TestAmp");
  std::thread user([&] {
    X11TestDriver::WaitFor([&] { return driver->GeometryOf(editorId).width > 0; });
    driver->RequestClose(editorId);
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  pGraphics->RunWindowLoop([&] { return std::chrono::steady_clock::now() < deadline; });
  user.join();
  EXPECT_LT(std::chrono::steady_clock::now(), deadline) << "the close box did not end the loop";
}

TEST_F(IGraphicsWindowTest, MissingParentGivesNoWindow) {
  EXPECT_EQ(pGraphics->OpenWindow(reinterpret_cast<void*>(0x3ffffffUL)), nullptr);
  EXPECT_EQ(pGraphics->GetWindowFd(), -1);
  EXPECT_EQ(pGraphics->GetPlatformDialogs(), &dialogs);
}

// A control fed anew on every pass, as the level scope is by a running
// stream: it fills its area with a grey of its value and counts its drawings.
class FedControl : public IControl {
 public:
  explicit FedControl(IPlugBase* pPlug) : IControl(pPlug, &kArea) {}
  bool Draw(IGraphics* pGraphics) override {
    ++mDraws;
    const IColor grey(255, mLevel, mLevel, mLevel);
    const IRECT area = GetRECT();
    return pGraphics->FillIRect(&grey, &area);
  }
  void Feed() {
    mLevel = (mLevel + 7) % 256;
    SetDirty(false);
  }
  gfx::Color Shown() const { return gfx::Color::FromArgb(255, mLevel, mLevel, mLevel); }

  static inline const IRECT kArea{100, 60, 140, 90};
  int mDraws = 0;
  int mLevel = 0;
};

class IGraphicsHiddenWindowTest : public IGraphicsWindowTest {
 protected:
  void SetUp() override {
    pFed = new FedControl(&plug);
    pGraphics->AttachControl(pFed);
    IGraphicsWindowTest::SetUp();
  }
  FedControl* pFed = nullptr;
};

// A window that nobody can see draws nothing, however much changes; once it
// can be seen again it draws everything once and shows what changed.
TEST_F(IGraphicsHiddenWindowTest, DrawsNothingUntilItCanBeSeenAgain) {
  enum class How { kCovered, kHostUnmapped, kUnmapped };
  for (How how : {How::kCovered, How::kHostUnmapped, How::kUnmapped}) {
    SCOPED_TRACE(static_cast<int>(how));
    OpenEditor();
    std::unique_ptr<gfx::X11Window> cover;
    switch (how) {
      case How::kCovered:
        cover = driver->OpenPlacedWindow(kHostX, kHostY, "cover");
        ASSERT_TRUE(cover);
        break;
      case How::kHostUnmapped:
        driver->SetMapped(host->Id(), false);
        break;
      case How::kUnmapped:
        driver->SetMapped(editorId, false);
        break;
    }
    // Fed on every pass until five passes in a row have drawn nothing.
    int quiet = 0;
    int draws = pFed->mDraws;
    ASSERT_TRUE(Serve([&] {
      quiet = pFed->mDraws == draws ? quiet + 1 : 0;
      draws = pFed->mDraws;
      pFed->Feed();
      return quiet == 5;
    }));
    int passes = 0;
    ASSERT_TRUE(Serve([&] {
      pFed->Feed();
      return ++passes == 20;
    }));
    pGraphics->SetControlFromPlug(knobIdx, 1.0);
    passes = 0;
    ASSERT_TRUE(Serve([&] { return ++passes == 5; }));
    EXPECT_EQ(pFed->mDraws, draws);

    switch (how) {
      case How::kCovered:
        cover.reset();
        break;
      case How::kHostUnmapped:
        driver->SetMapped(host->Id(), true);
        break;
      case How::kUnmapped:
        driver->SetMapped(editorId, true);
        break;
    }
    EXPECT_TRUE(Serve([&] {
      return ShownAt(FedControl::kArea.L + 5, FedControl::kArea.T + 5) == pFed->Shown() &&
             ShownAt(kKnobX + 5, kKnobY + 5) == Frame(99);
    }));
    passes = 0;
    ASSERT_TRUE(Serve([&] { return ++passes == 5; }));
    EXPECT_EQ(pFed->mDraws, draws + 1);
    pGraphics->CloseWindow();
    pGraphics->SetControlFromPlug(knobIdx, 0.5);
  }
}

// What the timer pushes to the window after a Draw: where a control's
// picture changed, where it was and where it is now.
class IGraphicsDrawnAreaTest : public ::testing::Test, public EditorFixture {};

TEST_F(IGraphicsDrawnAreaTest, CoversWhereAPictureChanged) {
  const IBitmap knob = Knob();
  const IBitmap toggle = Switch();
  const int knobIdx = pGraphics->AttachControl(new IKnobMultiControl(&plug, 10, 10, kGain, &knob));
  const int switchIdx =
      pGraphics->AttachControl(new ISwitchControl(&plug, 50, 10, kAmpSimulation, &toggle));
  Attach();
  const auto drawnArea = [&] {
    pGraphics->Draw();
    return pGraphics->GetDrawnDirtyArea();
  };
  EXPECT_EQ(drawnArea(), IRECT(10, 10, 60, 50));
  // The extra pass that a value from the plug-in asks for finds the same pictures.
  EXPECT_TRUE(pGraphics->IsDirty());
  EXPECT_EQ(drawnArea(), IRECT());

  pGraphics->SetControlFromPlug(knobIdx, 0.7);
  EXPECT_EQ(drawnArea(), IRECT(10, 10, 30, 50));
  EXPECT_EQ(drawnArea(), IRECT());
  // Frame 69 still: the knob is dirty, its picture is not.
  pGraphics->SetControlFromPlug(knobIdx, 0.701);
  EXPECT_TRUE(pGraphics->IsDirty());
  EXPECT_EQ(drawnArea(), IRECT());

  pGraphics->GetControl(knobIdx)->GrayOut(true);
  EXPECT_EQ(drawnArea(), IRECT(10, 10, 30, 50));
  pGraphics->GetControl(switchIdx)->SetPosition(100, 50);
  EXPECT_EQ(drawnArea(), IRECT(50, 10, 110, 60)) << "old and new place";
  pGraphics->GetControl(switchIdx)->Hide(true);
  EXPECT_EQ(drawnArea(), IRECT(100, 50, 110, 60)) << "where it was before it went";
}

}  // namespace
