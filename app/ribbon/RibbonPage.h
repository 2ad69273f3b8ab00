#pragma once

#include <QList>
#include <QWidget>

class QHBoxLayout;

namespace Qtitan {

class RibbonGroup;

// One tab of the ribbon: groups from left to right.
class RibbonPage : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonPage(const QString& title, QWidget* parent = nullptr);

    QString title() const { return m_title; }

    RibbonGroup* addGroup(const QString& title);
    RibbonGroup* addGroup(const QIcon& icon, const QString& title);
    // Takes the group off the page and deletes it.
    void removeGroup(RibbonGroup* group);
    QList<RibbonGroup*> groups() const { return m_groups; }

    // show() and hide() decide whether the page has a tab at all; which
    // page is on screen is up to the ribbon bar.
    void setVisible(bool visible) override;
    bool isPageVisible() const { return m_pageVisible; }

signals:
    void pageVisibilityChanged(Qtitan::RibbonPage* page, bool visible);

private:
    friend class RibbonBar;
    void setOnScreen(bool onScreen);

    bool m_pageVisible = true;
    bool m_placing = false;
    RibbonGroup* insertGroup(RibbonGroup* group);

    QString m_title;
    QHBoxLayout* m_layout;
    QList<RibbonGroup*> m_groups;
};

} // namespace Qtitan
