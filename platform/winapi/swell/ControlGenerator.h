#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/winapi/DialogLayout.h"
#include "platform/winapi/swell/SwellDialogs.h"

namespace winapi {
class Window;
}

namespace swell {

// What SWELL_MakeSetCurParms sets for the lists that follow.
struct GeneratorParameters {
  float xScale = 1.0f;
  float yScale = 1.0f;
  float xOffset = 0.0f;
  float yOffset = 0.0f;
  HWND parent = nullptr;
  bool autoPlace = false;
  bool sizeToFit = false;
};

// Turns lists of control records into controls of the layer, in points
// scaled to pixels. A point is a pixel: the records were written for a
// screen of 72 points to the inch at one pixel a point, and the sizes they
// give (a 728 x 609 dialog round a 728 x 609 pixel editor) only hold that
// way. A view counts y from the top unless it is a dialog being built
// without kSwellFlipped.
class ControlGenerator {
 public:
  static ControlGenerator& Instance();

  void SetParameters(const GeneratorParameters& parameters) { mParameters = parameters; }
  // The window flags of a dialog while its builder runs.
  void EnterView(HWND view, int windowFlags);
  void LeaveView(HWND view);
  // The number of controls made.
  int Generate(const SwellControl* controls, int count);

 private:
  ControlGenerator() = default;
  // The control a record stands for inside view; none for a kind that is
  // not known.
  std::optional<winapi::ControlLayout> Layout(const SwellControl& control,
                                              const winapi::Window& view, int windowFlags) const;
  int FlagsOf(HWND view) const;
  RECT Place(const SwellControl& control, int height, const winapi::Window& view,
             int windowFlags) const;

  GeneratorParameters mParameters;
  std::vector<std::pair<HWND, int>> mViews;
};

}  // namespace swell
