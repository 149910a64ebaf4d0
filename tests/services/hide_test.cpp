#include "skin/center_edit.h"
#include "skin/color_panel.h"
#include "skin/color_track_bar.h"
#include "skin/hide_edit_controls.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

TEST(HideEditControls, HidesEditsListsAndColourControlsOfTheFormOnly)
{
    QWidget form;
    auto* edit = new QLineEdit(&form);
    auto* centred = new TCenterEdit(&form);
    auto* list = new QListWidget(&form);
    auto* tree = new QTreeWidget(&form);
    auto* panel = new ColorPanel(&form);
    auto* bar = new ColorTrackBar(&form);
    auto* box = new QWidget(&form);
    auto* nested = new QLineEdit(box);
    auto* button = new QPushButton(&form);
    auto* spin = new QSpinBox(&form);
    auto* dialog = new QDialog(&form); // a window of its own
    auto* dialogEdit = new QLineEdit(dialog);

    // Before the form is first shown, as the forms call it while they are built.
    HideEditControls(&form);
    for (QWidget* w : std::initializer_list<QWidget*>{edit, centred, list, tree, panel, bar, nested})
        EXPECT_TRUE(w->isHidden()) << w->metaObject()->className();
    for (QWidget* w : std::initializer_list<QWidget*>{box, button, spin, dialogEdit})
        EXPECT_FALSE(w->isHidden()) << w->metaObject()->className();
    // The line edit inside the spin box belongs to it.
    ASSERT_NE(spin->findChild<QLineEdit*>(), nullptr);
    EXPECT_FALSE(spin->findChild<QLineEdit*>()->isHidden());

    // And again on a shown form.
    form.show();
    edit->show();
    HideEditControls(&form);
    EXPECT_TRUE(edit->isHidden());
    EXPECT_TRUE(form.isVisible());
    HideEditControls(nullptr); // nothing to do
}
