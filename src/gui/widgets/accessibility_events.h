#pragma once

#include <QAccessible>
#include <QString>

class QLineEdit;
class QWidget;

namespace kd4::accessibility {

// Whether anything takes the events: assistive technology, or a test's sink. Building events on
// every refresh would cost the editor its speed for nobody.
bool listening();
// Hands `event` to assistive technology, or to the sink while one is set.
void send(QAccessibleEvent& event);

// Says `message` aloud through assistive technology, as a notification of the window that `near`
// is in: what a change did, what was refused, where the keyboard now is. Screen readers on this
// desktop speak a notification that appears, but not a changed name or description of the box
// in focus (the bridge passes no text with those).
void announce(QWidget& near, const QString& message);

// Each character or paste that `box` refuses (its validator, its length) is said, with the rule of
// the box (its accessible description): the screen reader echoes the key, not that it was dropped.
void sayRefusedInput(QLineEdit& box);
// The user typed `typed` into `box`, whose rule keeps `kept` ("300" is kept as "255"): said when
// they differ.
void sayKeptAs(QWidget& box, const QString& typed, const QString& kept);

// Takes the events the editor tells assistive technology (and the showing of each announcement)
// instead of the platform; none gives them back. A platform without accessibility (the headless
// one) delivers none, so a test takes them here.
void setEventSink(QAccessible::UpdateHandler sink);

}  // namespace kd4::accessibility
