// The archive tree beside the table and its commands. The tree mirrors the
// store one to one (top-level item i is Archive i, child j its Measurement
// j) and its current item is the store's current item: it is rebuilt when the
// store's structure changes, renamed item by item, and set quietly when the
// store's current item changes; the current Measurement's item (the one live
// readings go into) is bold. Selecting an item makes it the store's
// current item; the buttons and the menu's tree entries create, insert,
// delete, move, rename and inspect items through the store.
#pragma once

#include <QObject>

class ArchiveStore;
class StoreEdits;
class QMenu;
class QTreeWidgetItem;
class UserPrompts;
namespace Ui {
class MainWindow;
}

class TreePanel : public QObject
{
    Q_OBJECT

public:
    TreePanel(StoreEdits& edits, Ui::MainWindow* ui, UserPrompts& prompts, QObject* parent = nullptr);

    // The tree's context menu; each entry calls `menuHandler` with its index.
    QMenu* setupMenu(const std::function<void(int)>& menuHandler);
    void showContextMenu();

    // The form's tree signals.
    void currentItemChanged(QTreeWidgetItem* current);
    void itemClicked(QTreeWidgetItem* item);

    void newArchive();
    void insert();
    void deleteItem();
    void moveUp();
    void rename();
    void showItemProperties();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Rebuilds the tree from the store and sets its current item.
    void refreshTree();
    // The one column spans the tree's width, and more when a name needs it
    // (the tree then scrolls sideways): the header never ends halfway.
    void fitColumn();
    // Sets the tree's current item to the store's, without running the
    // selection handlers.
    void showCurrentItem();
    QTreeWidgetItem* itemAt(int a, int m) const;

    ArchiveStore& m_store;
    // Every change of the data goes through here, as a step the user can take back.
    StoreEdits& m_edits;
    Ui::MainWindow* ui;
    UserPrompts& m_prompts;
    QMenu* m_menu = nullptr;
    QObject* m_viewport = nullptr;
    // The item a press just made current: the click that ends the press
    // selects nothing more.
    QTreeWidgetItem* m_justSelected = nullptr;
    // The item shown bold: the Measurement live readings go into.
    QTreeWidgetItem* m_liveItem = nullptr;
};
