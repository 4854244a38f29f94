#pragma once

#include "selectionmanager.h"

#include <QLineEdit>
#include <QStringList>

#include <memory>

// A selection manager without a view's side: it keeps what it is told and
// writes every request of the controller into a log shared by both managers,
// as "<name> <request> <arguments>".
class FakeSelectionManager : public SelectionManager
{
    Q_OBJECT

public:
    FakeSelectionManager(const QString& name, QStringList* log, EditManager* editManager,
                         TraceView* view);
    ~FakeSelectionManager() override;

    void setTraceData(TraceData* data) override;
    void showEditBox() override {}
    short leftMarginBase(short base) const override { return base; }
    short rightMarginBase(short base) const override { return base; }
    void setSelectionData(SelectionData selection) override;
    void resetSelection() override {}
    void onMouseMove(QMouseEvent*) override {}
    void updateView() override;
    void updateEditBox() override;
    void updateSelection(SelectionData selection, SelectionManager::EFocusMove move) override;
    void onEditTextChanged(const QString&) override {}
    void onStartHScaling() override {}
    void onStopHScaling() override {}
    void onPrepareDirectionSwitch() override {}
    void onCompleteDirectionSwitch() override {}
    void setEditFocus(bool on) override;
    QLineEdit* getBaseEditBox() const override { return editBox.get(); }
    void onTraceSetup() override {}

    // An edit box, when a test wants one.
    std::unique_ptr<QLineEdit> editBox;

private:
    void note(const QString& request);

    QString mName;
    QStringList* mLog;
};

// A selection as "first..last anchor [left,right] anchor cell [left,right]".
QString describe(const SelectionData& selection);
