// The view-parameters popup of the result view offscreen: its deformation
// panel following its switch, the options read and written back, and the
// boxes laid out without overlapping.
#include "ui/results/popup_view_parameters.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>
#include <QToolButton>

#include "kernel/global/view_options.h"
#include "ui/testing/gui_test_app.h"

namespace morvis {
namespace {

TEST(PopupViewParameters, TheDeformationPanelFollowsItsSwitchAndTheOptionsRoundTrip) {
  testing::GuiApplication();
  TPopupViewParameters popup;
  ViewOptionsRecord options;
  options.ShowDeform = true;
  options.ShowIsolines = true;
  options.DeformChart = false;
  popup.Load(options);
  EXPECT_TRUE(popup.DeformPanel->isEnabled());
  EXPECT_EQ(popup.ShowDeform->text(), QString::fromUtf8("Показывать перемещение"));
  popup.show();
  QTest::mouseClick(popup.ShowDeform, Qt::LeftButton);  // unchecks it
  EXPECT_FALSE(popup.DeformPanel->isEnabled());
  EXPECT_FALSE(popup.Deform_FE->isEnabled());
  EXPECT_FALSE(popup.DeformChart->isEnabled());
  ViewOptionsRecord read;
  popup.Store(read);
  EXPECT_FALSE(read.ShowDeform);
  EXPECT_TRUE(read.ShowIsolines);
  EXPECT_FALSE(read.DeformChart);
  popup.Button1->click();
  EXPECT_FALSE(popup.isVisible());
}

// Every box shows its whole caption inside the popup, one below the other,
// and the "X" stays in the top right corner.
TEST(PopupViewParameters, EveryBoxFitsWithoutOverlapping) {
  testing::GuiApplication();
  TPopupViewParameters popup;
  popup.show();
  const QRect inside = popup.rect();
  QRect above;
  for (QCheckBox* box : {popup.ShowScale, popup.ShowSource, popup.Chart_FE, popup.ShowDeform, popup.Deform_FE,
                         popup.DeformChart, popup.ShowIsolines, popup.ShowVectorResults}) {
    const QRect at(box->mapTo(&popup, QPoint(0, 0)), box->size());
    EXPECT_TRUE(inside.contains(at)) << box->text().toStdString();
    EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
    EXPECT_FALSE(at.intersects(above)) << box->text().toStdString();
    above = at;
  }
  EXPECT_GE(popup.width(), 166);
  EXPECT_GE(popup.height(), 133);
  EXPECT_EQ(popup.Button1->geometry().topRight(), QPoint(popup.width() - 3, 2));
}

}  // namespace
}  // namespace morvis
