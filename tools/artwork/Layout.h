#pragma once

namespace artwork {

struct Rect {
  int left;
  int top;
  int right;
  int bottom;

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr double CentreX() const { return (left + right) / 2.0; }
  constexpr double CentreY() const { return (top + bottom) / 2.0; }
};

// Where the editor puts each control on the background, in surface pixels
// (left, top, right, bottom). The artwork has to line up with these.
namespace layout {

constexpr int kWidth = 728;
constexpr int kHeight = 609;

constexpr Rect kScope{264, 360, 592, 574};
constexpr int kScopeCentreY = 467;

constexpr Rect kGainKnob{47, 192, 105, 250};
constexpr Rect kLowKnob{275, 192, 333, 250};
constexpr Rect kMidKnob{346, 192, 404, 250};
constexpr Rect kHighKnob{416, 192, 474, 250};
constexpr Rect kPresenceKnob{542, 192, 600, 250};
constexpr Rect kMasterKnob{622, 192, 680, 250};

constexpr Rect kInputFilterCaption{96, 164, 156, 178};
constexpr Rect kPreAmpCaption{243, 164, 303, 178};
constexpr Rect kHighGainCaption{180, 222, 240, 236};
constexpr Rect kToneStackCaption{424, 164, 484, 178};
constexpr Rect kPowerAmpCaption{619, 164, 679, 178};
constexpr Rect kSpeakerCaption{30, 376, 126, 392};
constexpr Rect kCabinetCaption{30, 431, 126, 447};
constexpr Rect kMicrophoneCaption{609, 372, 705, 388};

constexpr Rect kAmpSwitch{575, 85, 617, 127};
constexpr Rect kHighGainSwitch{118, 199, 160, 241};
constexpr Rect kHighQualitySwitch{83, 85, 125, 127};
constexpr Rect kCabinetSwitch{56, 482, 98, 524};
constexpr Rect kMicSwitch{637, 507, 679, 549};

constexpr Rect kDistanceKnob{672, 400, 704, 432};
constexpr Rect kAngleKnob{672, 446, 704, 478};
constexpr Rect kInputKnob{504, 4, 536, 36};
constexpr Rect kOutputKnob{646, 4, 678, 36};
// The value texts the editor writes to the right of the Input and Output knobs.
constexpr Rect kInputValueText{538, 14, 578, 30};
constexpr Rect kOutputValueText{680, 14, 720, 30};

constexpr Rect kPresetMenu{80, 8, 280, 24};
// The version text hangs from y 575, centred on x 33.
constexpr Rect kVersionArea{12, 573, 54, 593};

// Microphone pictures start with their left edge at x 264, centred on
// y 467, and travel right to x 440 and up to y 360.
constexpr Rect kMicTravel{264, 360, 600, 560};

}  // namespace layout
}  // namespace artwork
