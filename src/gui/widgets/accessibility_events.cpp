#include "gui/widgets/accessibility_events.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QWidget>

namespace kd4::accessibility {

namespace {

QAccessible::UpdateHandler eventSink = nullptr;

// An empty spot in the corner of a window whose one purpose is to appear with a message: screen
// readers speak a notification as it is shown. It paints nothing and takes neither keys nor clicks.
class Announcement : public QWidget {
    Q_OBJECT
public:
    explicit Announcement(QWidget& window) : QWidget(&window) {
        setObjectName(QStringLiteral("announcement"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 1, 1);
    }
    QString message;
};

class AnnouncementAccessible : public QAccessibleWidget {
public:
    explicit AnnouncementAccessible(Announcement* announcement)
        : QAccessibleWidget(announcement, QAccessible::Notification) {}
    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Name ? static_cast<Announcement*>(widget())->message : QString();
    }
};

QAccessibleInterface* announcementFactory(const QString& className, QObject* object) {
    if (className != QLatin1String(Announcement::staticMetaObject.className())) return nullptr;
    auto* announcement = qobject_cast<Announcement*>(object);
    return announcement ? new AnnouncementAccessible(announcement) : nullptr;
}

}  // namespace

bool listening() {
    return eventSink || QAccessible::isActive();
}

void send(QAccessibleEvent& event) {
    if (eventSink)
        eventSink(&event);
    else
        QAccessible::updateAccessibility(&event);
}

void announce(QWidget& near, const QString& message) {
    if (!listening() || message.isEmpty()) return;
    static const bool installed = [] {
        QAccessible::installFactory(announcementFactory);
        return true;
    }();
    (void)installed;
    QWidget* window = near.window();
    auto* announcement = window->findChild<Announcement*>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcement) announcement = new Announcement(*window);
    announcement->message = message;
    // Shown anew for each message: the showing is what is spoken. Qt tells the showing itself, but
    // only to assistive technology that is active, never to a sink.
    announcement->hide();
    announcement->show();
    if (eventSink) {
        QAccessibleEvent shown(announcement, QAccessible::ObjectShow);
        eventSink(&shown);
    }
}

void sayRefusedInput(QLineEdit& box) {
    QObject::connect(&box, &QLineEdit::inputRejected, &box,
                     [&box] { announce(box, QStringLiteral("refused: ") + box.accessibleDescription()); });
}

void sayKeptAs(QWidget& box, const QString& typed, const QString& kept) {
    if (typed != kept)
        announce(box, QStringLiteral("kept as ") + (kept.isEmpty() ? QStringLiteral("empty") : kept));
}

void setEventSink(QAccessible::UpdateHandler sink) {
    eventSink = sink;
}

}  // namespace kd4::accessibility

#include "accessibility_events.moc"
