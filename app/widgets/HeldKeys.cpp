#include "HeldKeys.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>

namespace {

// Longer than a display takes between the two halves of one repeat, which
// it sends together; short enough that a click on letting go feels at once.
constexpr int kLetGoMs = 30;

bool isPointerPress(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        return true;
    default:
        return false;
    }
}

bool judgedKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Select:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

} // namespace

HeldKeys::HeldKeys(bool holdReleases, QObject* parent) : QObject(parent), m_holdReleases(holdReleases)
{
    m_letGo.setSingleShot(true);
    m_letGo.setInterval(kLetGoMs);
    connect(&m_letGo, &QTimer::timeout, this, &HeldKeys::passHeldRelease);
}

HeldKeys::~HeldKeys() = default;

bool HeldKeys::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (m_passing != nullptr && type == QEvent::Show && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->isModal())
        m_modalShown = true;
    if (m_held.button && (isPointerPress(type) || (type == QEvent::FocusOut && watched == m_held.button))) {
        // The key came up before the mouse went down or the focus moved on,
        // which would leave the button up and take its click: it clicks now.
        // A window its click opens would have taken the press.
        passHeldRelease();
        return m_modalShown && type != QEvent::FocusOut;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    // The release kept back, on its way to its button now.
    if (event == m_passing)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!judgedKey(key->key())) {
        if (m_held.button)
            passHeldRelease();
        return false;
    }
    const bool first = !(key == m_last.event && int(type) == m_last.type && key->key() == m_last.key
                         && key->timestamp() == m_last.time);
    if (first && m_held.button) {
        // The press of the same time is the other half of a repeat.
        if (type == QEvent::KeyPress && key->key() == m_held.key && key->timestamp() == m_held.time)
            dropHeldRelease();
        else
            passHeldRelease();
    }
    const bool repeat = isRepeat(*key);
    // Judged where it reaches its button: the window it came to sees it first.
    if (!repeat && holdRelease(watched, *key))
        return true;
    if (!repeat)
        return false;
    return qobject_cast<QAbstractButton*>(watched) != nullptr || qobject_cast<QDialog*>(watched) != nullptr;
}

bool HeldKeys::isRepeat(const QKeyEvent& key)
{
    const bool again = &key == m_last.event && int(key.type()) == m_last.type && key.key() == m_last.key
                       && key.timestamp() == m_last.time;
    if (again)
        return m_last.repeat;
    bool repeat = key.isAutoRepeat();
    if (key.type() == QEvent::KeyRelease) {
        m_releasedAt[key.key()] = key.timestamp();
    } else if (!repeat && key.timestamp() != 0) {
        const auto released = m_releasedAt.constFind(key.key());
        repeat = released != m_releasedAt.constEnd() && released.value() == key.timestamp();
    }
    m_last = {&key, int(key.type()), key.key(), key.timestamp(), repeat};
    return repeat;
}

bool HeldKeys::holdRelease(QObject* watched, const QKeyEvent& key)
{
    if (!m_holdReleases || key.type() != QEvent::KeyRelease || key.timestamp() == 0
        || (key.key() != Qt::Key_Space && key.key() != Qt::Key_Select))
        return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (button == nullptr || !button->isDown())
        return false;
    m_held = {button, key.key(), key.timestamp(), key.modifiers(), key.text()};
    m_letGo.start();
    return true;
}

void HeldKeys::passHeldRelease()
{
    const Held held = m_held;
    dropHeldRelease();
    if (!held.button)
        return;
    QKeyEvent release(QEvent::KeyRelease, held.key, held.modifiers, held.text);
    release.setTimestamp(held.time);
    m_passing = &release;
    m_modalShown = false;
    // The click may run a dialog of its own, whose keys are judged as ever.
    QCoreApplication::sendEvent(held.button, &release);
    m_passing = nullptr;
}

void HeldKeys::dropHeldRelease()
{
    m_letGo.stop();
    m_held = Held();
}
