#pragma once
// One list of data picked from the project tree in a dialog: its tree,
// buttons and list, the GUIDs of the nodes in it and the matrix it resolves
// to (owned here when it was built from sets).

#include <QString>
#include <QStringList>

#include <memory>

class QAbstractItemModel;
class QFrame;
class QGroupBox;
class QListWidget;
class QPushButton;
class QTreeView;
class QWidget;

namespace VLT { namespace Interfaces {
class NodeBase;
class NodeMatrix;
} }

struct DataPickList
{
    int number = 0; // which list of the dialog
    QTreeView* tree = nullptr;
    QPushButton* add = nullptr;
    QPushButton* remove = nullptr;
    QListWidget* list = nullptr;
    QStringList guids;
    VLT::Interfaces::NodeMatrix* matrix = nullptr;
    std::unique_ptr<VLT::Interfaces::NodeMatrix> ownedMatrix;

    // The tree's current node; null without one.
    VLT::Interfaces::NodeBase* currentNode() const;
    // Add follows whether the current node may join the list; without a
    // current node it stays as it is.
    void updateAdd(VLT::Interfaces::NodeBase* root);
    // Appends node as the current entry (name, icon, GUID in the user role)
    // and enables Remove.
    void append(VLT::Interfaces::NodeBase* node);
    // Takes the current entry out; false without one. An emptied list
    // disables Remove.
    bool removeCurrent();
    // The matrix the list stands for, into matrix; false when none comes out.
    bool resolve(VLT::Interfaces::NodeBase* root);
    // The group of Add, Remove (both disabled) and the list; their object
    // names end in suffix.
    QGroupBox* buildGroup(QWidget* parent, const QString& title, const QString& suffix);
};

// A page of a data dialog: the project tree (named treeName; no editing, no
// header) beside a frame for the lists, in a splitter. The tree goes into
// data.tree, the frame into rightFrame. The dialog starts the tree
// (DataTreeStart) once its signals are wired, so that its buttons follow the
// node it starts on.
QWidget* buildTreePage(QWidget* parent, DataPickList& data, QAbstractItemModel* treeModel,
                       const QString& treeName, QFrame** rightFrame);
