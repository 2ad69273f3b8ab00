#pragma once
// Base of every window of the MDI area: a widget that shows one node.

#include <QWidget>

namespace VLT { namespace Interfaces { class NodeBase; } }

class MdiChild : public QWidget
{
    Q_OBJECT
public:
    explicit MdiChild(VLT::Interfaces::NodeBase* node);

    virtual QString displayName() const;
    virtual VLT::Interfaces::NodeBase* node() const;
    virtual VLT::Interfaces::NodeBase* favoritesNode() const;
    virtual void setFavoritesNode(VLT::Interfaces::NodeBase* favorites);
    virtual bool canClose();

public slots:
    virtual void documentWasModified();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    VLT::Interfaces::NodeBase* m_node;
    VLT::Interfaces::NodeBase* m_favorites = nullptr;
};
