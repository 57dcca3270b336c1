#pragma once
// A click that leaves a control while the user is told something or asked: how it ends.
// - A click that moved the focus away from a control which refuses what it holds (a date that does not
//   exist) is stopped: the press under way, which the focus change comes before, and its release never
//   reach the widget clicked, so that a button does not act and is not left drawn pressed while the user
//   is told why.
// - A click whose leaving made the window ask a question (a message box shown over it) acts once the
//   question is answered, as the same click would after it: the release the user made while the box was
//   shown is lost there, so the widget pressed is given it; a button still held when the box closes is
//   let go of as any press is (the box took the press's hold on the mouse, which the widget pressed
//   takes back): over the widget it acts, elsewhere it does not.

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QMouseEvent;
class QWidget;
class QWindow;

namespace widgets {

// Stops the click under way, if a mouse button is down: called while the focus moves to the widget
// clicked (from a focus-out), it takes the press that follows on it and its release.
void stopClickUnderWay();
// Whether a press on `widget` is the press under way that stopClickUnderWay stops.
bool isStoppedPress(const QWidget* widget);

// Whether a message box was shown over `window` (which it blocks) while this lives.
class BoxWatch final : public QObject {
public:
    explicit BoxWatch(QWidget* window);
    ~BoxWatch() override;
    bool boxShown() const { return shown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWindow> window_;
    bool shown_ = false;
};

// The press `press` on `pressed` goes on after a message box: its release, made under the box, follows it;
// a button still held is let go of where the user lets it go.
void completeClick(QWidget* pressed, const QMouseEvent& press);

// The click that gave the focus to `clicked` goes on after a message box: called from the focus-out it
// caused, once the box is answered, the press that follows on `clicked` is given its release.
void completeClickUnderWay(QWidget* clicked);

} // namespace widgets
