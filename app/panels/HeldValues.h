#pragma once
// Stored values that a panel cannot show exactly: a value no list entry
// carries, or one that a box rounds or clamps. While the input still shows
// what it showed after loading, the panel writes the stored value back
// instead of the shown one, so opening or editing a panel never changes a
// parameter the user did not touch. Changing that input ends the hold.

#include <QHash>
#include <QObject>
#include <QVariant>

class QComboBox;
class QDoubleSpinBox;
class QSpinBox;
class QWidget;

class HeldValues : public QObject
{
    Q_OBJECT
public:
    explicit HeldValues(QObject* parent = nullptr);

    // After input was set from stored: hold stored when shownAsStored (what
    // the input now shows, in stored units) differs from it; else release.
    void holdIfInexact(QWidget* input, const QVariant& stored, const QVariant& shownAsStored);
    void release(QWidget* input);
    void releaseAll();
    bool holds(QWidget* input) const;

    // What to write for input: the held value while the input is untouched,
    // else fromInput.
    QVariant pick(QWidget* input, const QVariant& fromInput) const;

    // Loading helpers: set the input from a stored value (shown = stored *
    // factor + offset) and hold what it cannot show.
    void loadList(QComboBox* list, const QVariant& stored);
    void loadSpin(QSpinBox* box, int stored, int offset = 0);
    void loadReal(QDoubleSpinBox* box, double stored, double factor = 1.0);

    // Reading helpers, the reverse of the loading ones.
    int listInt(QComboBox* list) const;
    bool listBool(QComboBox* list) const;
    int spinInt(QSpinBox* box, int offset = 0) const;
    double real(QDoubleSpinBox* box, double factor = 1.0) const;

    // Whether two stored values are the same (reals to rounding error).
    static bool same(const QVariant& a, const QVariant& b);

private:
    struct Held
    {
        QVariant stored;
        QVariant shown; // the input's own value when the hold began
    };

    static QVariant shownBy(const QWidget* input);
    void watch(QWidget* input);

    QHash<const QWidget*, Held> m_held;
    QHash<const QWidget*, bool> m_watched;
};
