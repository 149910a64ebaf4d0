/*
 * Forwards the main window's control placement to the free placement functions and adds the font
 * family from the provider. The main window is both the QObject parent and a QPointer, so these
 * services are destroyed with it, and a lookup after that gives null.
 */
#include "app/services/main_services.h"

#include "app/services/control_placement.h"
#include "skin/hide_edit_controls.h"

#include <QWidget>

MainServices::MainServices(QWidget* mainWindow) : QObject(mainWindow), mainWindow_(mainWindow)
{
}

MainServices::~MainServices() = default;

QString MainServices::FontName() const
{
    // Without a provider the name is empty, which the placement functions take as the skin's font.
    return fontName_ ? fontName_() : QString();
}

QWidget* MainServices::OwnerOrMain(QWidget* owner) const
{
    // A null owner falls back to the main window, which is itself null once that window is gone.
    return owner ? owner : mainWindow_.data();
}

void MainServices::HideEditControls(QWidget* form)
{
    ::HideEditControls(form);
}

void MainServices::PlaceControl(const QRect& rect, QWidget* control, bool focus, QelColor fontColor,
                                QelColor backColor)
{
    ::PlaceControl(rect, control, focus, fontColor, backColor);
}

bool MainServices::PlaceControlOnElement(TSkin* skin, const QString& name, QWidget* control, bool focus,
                                         QelColor fontColor, QelColor backColor)
{
    return ::PlaceControlOnElement(skin, name, control, focus, fontColor, backColor, FontName());
}

bool MainServices::PlaceControlOnElementBackground(TSkin* skin, const QString& name, QWidget* control, int x, int y,
                                                   bool focus)
{
    return ::PlaceControlOnElementBackground(skin, name, control, x, y, focus, FontName());
}
