// A skinned picture on a window: built from a skin definition file, it shows
// its elements in their current looks, follows the mouse over them and calls
// its owner back when one is clicked. Callers never draw; they change
// elements by name and the skin repaints.
#pragma once

#include "platform/qel_bitmap.h"
#include "skin/skin_canvas.h"
#include "skin/skin_input.h"
#include "skin/skin_rect.h"
#include "skin/t_skin_button.h"

#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QObject;
class QTimer;
class QWidget;
class SkinView;
class TSkin;

// element is null when a rubber-band selection ends.
using OnSkinClick = std::function<void(TSkin* skin, TSkinButton* element)>;

class TSkin {
public:
    // Null when the definition file or its Normal image is missing. position
    // places the image in the owner; a clip size > 0 cuts larger state images.
    // The skin shows itself through `image` (which it does not own) or, with
    // CreateOnForm, through a view of its own made a child of the owner.
    static TSkin* Create(const QString& skinFolder, const QString& definitionFile, QWidget* owner, SkinView* image,
                         OnSkinClick onClick, QPoint position = {}, QSize clip = {});
    static TSkin* CreateOnForm(const QString& skinFolder, const QString& definitionFile, QWidget* owner,
                               OnSkinClick onClick, QPoint position = {}, QSize clip = {});
    ~TSkin();
    TSkin(const TSkin&) = delete;
    TSkin& operator=(const TSkin&) = delete;

    // Set by callers right after creation.
    bool RubberBandMode = false;    // a press on empty space selects instead of moving the window
    bool RubberBandEnabled = false; // the selection is drawn and applied
    bool DragWindow = true;         // a press on empty space moves the owner window

    // Queued once per step of a window drag, after the owner moved.
    std::function<void(TSkin*)> OnMoved;

    // --- the window -------------------------------------------------------
    // Moves and sizes the owner to the image (centred in the rectangle when
    // asked, kept on the screen) and shapes it from the mask. Returns whether
    // the shape could be set (true without a mask).
    bool PlaceWindow(int left, int top, int right, int bottom, bool centre, QelColor maskColor);
    // An empty name keeps the current one. The charset has no meaning for Qt
    // and is only kept for callers.
    void SetFont(const QString& fontName, int charset, bool redraw = true);
    const QString& FontName() const { return canvas_.fontName; }
    int Charset() const { return canvas_.charset; }
    // Repaints one element (empty name: all), laying auto-sized captions out
    // again when asked, and presents.
    void Redraw(const QString& name = QString(), bool relayout = false);
    // Shows the work bitmap when it changed (or always, with force).
    void Present(bool force = false);
    // Ends every hover and press as if the mouse had left.
    void ResetMouse();
    void BringToFront();

    TSkinButton* FindButton(const QString& name) const;
    const std::vector<std::unique_ptr<TSkinButton>>& Buttons() const { return buttons_; }
    const QelBitmap* WorkBitmap() const { return canvas_.work.get(); }
    SkinImages& Images() { return canvas_.images; }
    SkinView* Image() const;
    QWidget* Owner() const;
    std::optional<QelColor> TransparentColor() const { return transparentColor_; }
    const QString& MaskPath() const { return maskPath_; }

    // --- the mouse --------------------------------------------------------
    // The mouse handler: (x, y) in image coordinates, the primary button and
    // whether the owner window is the active one.
    void HandleMouse(int x, int y, bool button, bool active);
    // From the view: completes the state with the owner's activity.
    void MouseEntry(int x, int y, bool button);
    // One tick of the 100 ms hover timer: ends hover looks once the mouse has left.
    void HoverTimerTick();
    bool HoverTimerRunning() const;
    void SetInputProbe(const SkinInputProbe& probe) { probe_ = probe; }
    TSkinButton* CapturedButton() const { return captured_; }
    bool Dragging() const { return dragging_; }

    // --- elements by name -------------------------------------------------
    // True when the text was new and the element repainted.
    bool SetButtonText(const QString& name, const QString& text);
    void SetButtonEnabled(const QString& name, bool enabled);
    void SetButtonsEnabled(const QStringList& names, bool enabled);
    bool IsButtonEnabled(const QString& name) const; // usable
    void SetButtonVisible(const QString& name, bool visible);
    void SetButtonsVisible(const QStringList& names, bool visible);
    void SetButtonPaintHidden(const QString& name, bool paintHidden);
    void SetButtonDown(const QString& name, bool down);
    void SetButtonsDown(const QStringList& names, bool down);
    bool IsButtonDown(const QString& name) const;
    bool IsButtonActive(const QString& name) const;
    void SetButtonHint(const QString& name, const QString& hint, bool enabled, bool useCaption);
    // Calls onClick for the element without changing anything.
    void ClickButton(const QString& name);
    // Paints per-element pictures into the skin's state images. True when a
    // picture was painted.
    bool SetButtonImages(const QString& name, const QString& folder, const QString& normalFile,
                         const QString& overFile, const QString& downFile, const QString& disabledFile,
                         bool fullSize);
    void SetButtonTextColor(const QString& name, QelColor color, bool redraw);
    void SetButtonBackColor(const QString& name, QelColor color, bool redraw);
    void LinkButtons(const QString& name, const QString& partnerName, bool partnerVisible, bool partnerClickable,
                     bool partnerNoDownLook);

    // Caption setters: text, alignment (< 0 left, 0 centre, > 0 right),
    // fonts, disabled (a static label), word wrap, auto size and a caption
    // rectangle (empty = keep). Sizes and styles always replace; a colour of
    // QEL_NO_COLOR keeps that font's colour.
    void SetCaption(const QString& name, const QString& text, int alignment, int size, QelColor color, int style,
                    bool disabled, bool wordWrap, bool autoSize, const SkinRect& rect = {});
    void SetCaption3Colors(const QString& name, const QString& text, int alignment, int size, QelColor normal,
                           QelColor over, QelColor down, int style, bool disabled, bool wordWrap, bool autoSize,
                           const SkinRect& rect = {});
    void SetCaption4Colors(const QString& name, const QString& text, int alignment, int size, QelColor normal,
                           QelColor over, QelColor down, QelColor disabledColor, int style, bool disabled,
                           bool wordWrap, bool autoSize, const SkinRect& rect = {});
    void SetButtonCaption4Colors(TSkinButton* button, const QString& text, int alignment, int size, QelColor normal,
                                 QelColor over, QelColor down, QelColor disabledColor, int style, bool disabled,
                                 bool wordWrap, bool autoSize, const SkinRect& rect = {});
    void SetCaption3Fonts(const QString& name, const QString& text, int alignment, const SkinFontState& normal,
                          const SkinFontState& over, const SkinFontState& down, bool disabled, bool wordWrap,
                          bool autoSize, const SkinRect& rect = {});
    void SetCaptionFonts(const QString& name, const QString& text, int alignment, const SkinFontState& normal,
                         const SkinFontState& over, const SkinFontState& down, const SkinFontState& disabledFont,
                         bool disabled, bool wordWrap, bool autoSize, const SkinRect& rect = {});

    // --- element kinds ----------------------------------------------------
    void MakeCheckButton(const QString& name, int group, bool noHoverLook);
    void MakeCheckButtons(const QStringList& names, int group);
    void MakeColorBox(const QString& name, bool tintWhite);
    void SetColorBoxSpectrum(const QString& name, bool spectrum);
    void MakeColorMask(const QString& name, QelColor keyColor, int alpha);
    void SetButtonColor(const QString& name, QelColor color, int alpha, bool present);
    void MakeSpinButton(const QString& name, int minimum, int maximum, int value, bool showNumber,
                        const QString& text);
    void SetSpinValue(const QString& name, int value, const QString& text);
    void MakeTrackBar(const QString& name, int minimum, int maximum, int position, bool reversed, bool thumbImage,
                      bool thumbVariant, const SkinRect& indicator, bool thumbWhenDisabled);
    void SetTrackPosition(const QString& name, int position);
    void MakeProgressBar(const QString& name, int minimum, int maximum, int value, int threshold, bool showPercent,
                         bool reversed);
    void SetProgressRange(const QString& name, int minimum, int maximum, int value);
    void SetProgressValue(const QString& name, int value);
    void MakePictureBox(const QString& name, const QString& areaName);
    void ShowPicture(const QString& name, const QString& folder, const QString& file);

    // Composes the element's current look into the work bitmap (shown at the
    // next Present).
    void PaintButton(TSkinButton* button);

private:
    TSkin(QWidget* owner, SkinView* image, OnSkinClick onClick);
    bool Build(const QString& skinFolder, const QString& definitionFile, QPoint position, QSize clip);
    void AddElements(const std::vector<QString>& lines, int offsetX, int offsetY);

    // Mouse handler steps.
    bool TrackCaptured(int x, int y, bool button, bool active);
    bool TrackFree(int x, int y, bool button, bool active);
    void TrackDrag(bool button, bool active);
    bool StartSystemMove();
    void QueueMoved();
    bool DispatchClicks(bool button, bool active);
    bool KindWantsClick(TSkinButton& b, bool button, bool active);
    void UpdateHint(TSkinButton& b);
    void SetHandCursor(bool hand);
    void RestartHoverTimer();
    void StopHoverTimer();
    void RubberBand(bool apply);
    // Runs onClick inside the skin-event depth; false when the skin was
    // deleted by it (the caller must return at once).
    bool CallOnClick(TSkinButton* b);

    // Element operations shared by the setters.
    bool SetText(TSkinButton& b, const QString& text);
    void SetDown(TSkinButton& b, bool down);
    void ApplyCaption(TSkinButton& b, const QString& text, int alignment, const SkinFontState fonts[4], bool disabled,
                      bool wordWrap, bool autoSize, const SkinRect& rect);
    bool PaintReplacementImage(TSkinButton& b, int look, const QString& folder, const QString& file, bool fullSize);

    QPointer<QWidget> owner_;
    QPointer<SkinView> view_;
    bool imageGiven_ = false;
    OnSkinClick onClick_;
    SkinCanvas canvas_;
    std::vector<std::unique_ptr<TSkinButton>> buttons_;
    QString maskPath_;
    std::optional<QelColor> transparentColor_;

    TSkinButton* captured_ = nullptr;
    QPoint dragOrigin_;
    bool dragging_ = false;
    bool pressSuppressed_ = false;
    std::unique_ptr<QTimer> hoverTimer_;
    std::unique_ptr<QObject> queue_; // context of queued notifications; dropped with the skin
    SkinInputProbe probe_;
    std::shared_ptr<bool> alive_;
};

// Index of the first entry equal to name, or -1.
int SkinIndexOf(const QString& name, const QStringList& names);
