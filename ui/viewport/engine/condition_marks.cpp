#include "ui/viewport/engine/condition_marks.h"

#include <cmath>

#include "platform/number_text.h"
#include "ui/viewport/canvas/qt_canvas.h"

namespace morvis {
namespace {

constexpr std::int32_t kSupportColour = 0x800000;  // navy ($BBGGRR)
constexpr std::int32_t kLoadColour = 0x008000;     // green
constexpr std::int32_t kFieldColour = 0x808000;    // teal
constexpr std::int32_t kLabelColour = 0x800000;
constexpr int kTickSpacing = 10;
constexpr int kTickLength = 5;
constexpr int kLabelOffset = 9;

std::string Number(long double v) { return FloatToStr(v, 6); }

std::string Pair(long double a, long double b) { return a == b ? Number(a) : Number(a) + ".." + Number(b); }

// "word=re" with "+imi" when there is an imaginary part.
std::string Item(const char* word, long double s1, long double s2, long double im1 = 0, long double im2 = 0) {
  std::string text = std::string(word) + "=" + Pair(s1, s2);
  if (im1 != 0 || im2 != 0) text += (im1 < 0 ? "" : "+") + Pair(im1, im2) + "i";
  return text;
}

void Append(std::string& label, const std::string& item) { label += (label.empty() ? "" : " ") + item; }

// The unit vector along p1 -> p2 and its left normal on the screen (rows grow down).
struct Frame {
  double ux = 0, uy = 0, nx = 0, ny = 0, length = 0;
};

Frame FrameOf(PixelPoint p1, PixelPoint p2) {
  Frame f;
  const double dx = p2.X - p1.X, dy = p2.Y - p1.Y;
  f.length = std::hypot(dx, dy);
  if (f.length < 1) return f;
  f.ux = dx / f.length;
  f.uy = dy / f.length;
  f.nx = f.uy;
  f.ny = -f.ux;
  return f;
}

PixelPoint Along(PixelPoint p, const Frame& f, double t, double off) {
  return {static_cast<std::int32_t>(std::lround(p.X + f.ux * t + f.nx * off)),
          static_cast<std::int32_t>(std::lround(p.Y + f.uy * t + f.ny * off))};
}

// Ticks every kTickSpacing pixels from the edge to `side` (slanted when asked).
void Ticks(QtCanvas& canvas, PixelPoint p1, const Frame& f, double from, double to, bool slanted) {
  for (double t = kTickSpacing / 2.0; t < f.length; t += kTickSpacing)
    canvas.Line(Along(p1, f, t, from), Along(p1, f, t + (slanted ? -kTickLength : 0), to));
}

}  // namespace

std::string EdgeConditionLabel(const EdgeConditions& c) {
  std::string label;
  if (c.UnOn) Append(label, Item("UN", c.Un_s1, c.Un_s2, c.Un_s1Im, c.Un_s2Im));
  if (c.UtOn) Append(label, Item("UT", c.Ut_s1, c.Ut_s2, c.Ut_s1Im, c.Ut_s2Im));
  // The solvers hold a potential edge, electrode or not, at its first value
  // ("PHI=100..0" read as a ramp). The second value is named by its own word
  // when it is set apart.
  if (c.PhiKind == 1 || c.PhiKind == 2) {
    const std::string word = c.PhiKind == 2 ? "PHI_STAMP" : "PHI";
    Append(label, Item(word.c_str(), c.Phi_s1, c.Phi_s1, c.Phi_s1Im, c.Phi_s1Im));
    const bool second_set = c.Phi_s2 != 0 || c.Phi_s2Im != 0;
    if (second_set && (c.Phi_s2 != c.Phi_s1 || c.Phi_s2Im != c.Phi_s1Im))
      Append(label, Item((word + "_S2").c_str(), c.Phi_s2, c.Phi_s2, c.Phi_s2Im, c.Phi_s2Im));
  }
  if (c.SigmaNKind == 1 || c.SigmaNKind == 2)
    Append(label, Item(c.SigmaNKind == 2 ? "SIGMA_N_STAMP" : "SIGMA_N", c.SigmaN_s1, c.SigmaN_s2, c.SigmaN_s1Im,
                       c.SigmaN_s2Im));
  if (c.SigmaTKind == 1 || c.SigmaTKind == 2)
    Append(label, Item(c.SigmaTKind == 2 ? "SIGMA_T_STAMP" : "SIGMA_T", c.SigmaT_s1, c.SigmaT_s2, c.SigmaT_s1Im,
                       c.SigmaT_s2Im));
  if (c.DnOn) Append(label, Item("DN", c.Dn_s1, c.Dn_s2, c.Dn_s1Im, c.Dn_s2Im));
  if (c.AcousticKind == 1) Append(label, "ACOUSTIC");
  // The impedance is one value (the edge dialog's, which the solver input
  // carries), not one per end: "IMPEDANCE=1.5E6..0" read as a range. The
  // second value is named by its own word when it is set apart.
  if (c.AcousticKind == 2) {
    Append(label, "IMPEDANCE=" + Number(c.Impedance_s1));
    if (c.Impedance_s2 != 0 && c.Impedance_s2 != c.Impedance_s1)
      Append(label, "IMPEDANCE_S2=" + Number(c.Impedance_s2));
  }
  if (c.HardWall) Append(label, "HARDWALL");
  if (c.ContactGroup != 0) Append(label, "CONTACT=" + std::to_string(c.ContactGroup));
  return label;
}

std::string VertexConditionLabel(const VertexAttributes& a) {
  std::string label;
  const struct {
    std::int32_t kind;
    const char* words[2];
    long double re, im;
  } groups[] = {{a.UnxKind, {"UX", "UN"}, a.Unx, a.UnxIm},
                {a.UtyKind, {"UY", "UT"}, a.Uty, a.UtyIm},
                {a.FnxKind, {"FX", "FN"}, a.Fnx, a.FnxIm},
                {a.FtyKind, {"FY", "FT"}, a.Fty, a.FtyIm}};
  for (const auto& g : groups)
    if (g.kind == 1 || g.kind == 2) Append(label, Item(g.words[g.kind - 1], g.re, g.re, g.im, g.im));
  return label;
}

void DrawEdgeConditions(QtCanvas& canvas, const EdgeConditions& c, PixelPoint p1, PixelPoint p2, PixelPoint middle,
                        std::int32_t potential_colour) {
  const std::string label = EdgeConditionLabel(c);
  if (label.empty()) return;
  canvas.SetPenMode(PenMode::Copy);
  canvas.SetPenStyle(PenStyle::Solid);
  const Frame f = FrameOf(p1, p2);
  if (!c.IsBezier && f.length >= 1) {
    if (c.UnOn || c.UtOn) {
      canvas.SetPen(kSupportColour, 1);
      Ticks(canvas, p1, f, 0, kTickLength, true);
    }
    if (c.SigmaNKind != 0 || c.SigmaTKind != 0) {
      canvas.SetPen(kLoadColour, 1);
      Ticks(canvas, p1, f, -kTickLength, -1, false);
    }
    if (c.DnOn || c.AcousticKind != 0 || c.HardWall) {
      canvas.SetPen(kFieldColour, 1);
      canvas.SetPenStyle(PenStyle::Dot);
      canvas.Line(Along(p1, f, 0, -3), Along(p1, f, f.length, -3));
      canvas.SetPenStyle(PenStyle::Solid);
    }
    if (c.PhiKind != 0) {
      // Beside the edge on its right, so that a selected edge keeps its colour.
      canvas.SetPen(potential_colour, 2);
      canvas.Line(Along(p1, f, 0, -2), Along(p1, f, f.length, -2));
    }
    canvas.SetPenWidth(1);
  }
  // The label on the left of the edge, clear of the edge's number at its middle.
  canvas.SetBrushStyle(BrushStyle::Clear);
  canvas.SetFontName("Sans Serif");
  canvas.SetFontColor(kLabelColour);
  const int width = canvas.TextWidth(label), height = canvas.TextHeight(label);
  // Clear of the edge by the label's own extent across it.
  const double off = kLabelOffset + std::abs(f.nx) * width / 2.0 + std::abs(f.ny) * height / 2.0;
  const std::int32_t cx = static_cast<std::int32_t>(std::lround(middle.X + f.nx * off));
  const std::int32_t cy = static_cast<std::int32_t>(std::lround(middle.Y + f.ny * off));
  canvas.TextOut(cx - width / 2, cy - height / 2, label);
  canvas.SetBrushStyle(BrushStyle::Solid);
}

void DrawVertexConditions(QtCanvas& canvas, const VertexAttributes& block, PixelPoint at) {
  const std::string label = VertexConditionLabel(block);
  if (label.empty()) return;
  canvas.SetPenMode(PenMode::Copy);
  canvas.SetPen(kSupportColour, 1);
  canvas.SetBrushStyle(BrushStyle::Clear);
  // A small triangle under the key point: it carries a condition.
  canvas.Polygon({{at.X, at.Y + 3}, {at.X - 5, at.Y + 10}, {at.X + 5, at.Y + 10}});
  canvas.SetFontName("Sans Serif");
  canvas.SetFontColor(kLabelColour);
  canvas.TextOut(at.X + 7, at.Y + 4, label);
  canvas.SetBrushStyle(BrushStyle::Solid);
}

}  // namespace morvis
