#pragma once

#include <QDialog>

class FamicomThread;
class QTabWidget;

// The program's only top-level window: a dialog whose whole client area is a
// tab widget. Escape rejects the dialog and so closes the program.
class TabDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TabDialog(QWidget *parent = nullptr);

public slots:
    // Escape and the close button both end here: a running firmware update
    // or cartridge operation is confirmed (No by default) and brought to a
    // safe stop first; No keeps the window open and the operation running.
    void reject() override;

protected:
    // The questions and the report of a close during an operation; tests
    // answer them instead of a person.
    virtual bool confirmStop();
    virtual void stopReport(const QString &text);

private:
    bool stopCartridgeOperation(FamicomThread *cartridge);

    QTabWidget *tabWidget;
};
