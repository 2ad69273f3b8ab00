#pragma once
// The user guide: a wizard of 18 local HTML pages shipped beside the program.
// A page's script reaches the program through the bridge "m_pObj"; each
// action reaches the main window only from the page that describes it.

#include <QObject>
#include <QUrl>
#include <QWebView>
#include <QWizard>
#include <QWizardPage>

// The bridge a guide page's script calls; each slot emits its signal.
class UserWizard_ObjClass : public QObject
{
    Q_OBJECT
public:
    explicit UserWizard_ObjClass(QObject* parent = nullptr) : QObject(parent) {}

public slots:
    void emitNewProjectSignal() { emit newProjectSignal(); }
    void emitImportDataFromFoldSignal() { emit importDataFromFoldSignal(); }
    void emitImportDataFromFileSignal() { emit importDataFromFileSignal(); }
    void emitNewReportSignal() { emit newReportSignal(); }
    void emitModifyReportSignal() { emit modifyReportSignal(); }
    void emitNewBatchSignal() { emit newBatchSignal(); }
    void emitModifyBatchSignal() { emit modifyBatchSignal(); }
    void emitApplyBatchSignal() { emit applyBatchSignal(); }
    void emitSetPrefrencesSignal() { emit setPrefrencesSignal(); }
    void emitSetParametersSignal() { emit setParametersSignal(); }

signals:
    void newProjectSignal();
    void importDataFromFoldSignal();
    void importDataFromFileSignal();
    void newReportSignal();
    void modifyReportSignal();
    void newBatchSignal();
    void modifyBatchSignal();
    void applyBatchSignal();
    void setPrefrencesSignal();
    void setParametersSignal();
};

// A guide page's view: scripts on, plug-ins off; the bridge is offered to
// the guide's own page only, and links leave for the user's browser.
class UserWizard_WebView : public QWebView
{
    Q_OBJECT
public:
    UserWizard_WebView(const QUrl& page, QWidget* parent = nullptr);

    UserWizard_ObjClass* bridge() const { return m_bridge; }

public slots:
    void addJavaScriptObject();

private:
    QUrl m_page;
    UserWizard_ObjClass* m_bridge;
};

class PageBase : public QWizardPage
{
    Q_OBJECT
public:
    // number counts from 1; the page is read from folder.
    PageBase(int number, const QString& folder, QWidget* parent = nullptr);

    UserWizard_WebView* view() const { return m_view; }

private:
    UserWizard_WebView* m_view;
};

class UserWizard : public QWizard
{
    Q_OBJECT
public:
    static constexpr int kPageCount = 18;

    // folder holds the pages (UserGuid_html1.html ...) and guidePdf the whole
    // guide; both default to the copies beside the program.
    explicit UserWizard(QWidget* parent = nullptr, const QString& folder = QString(),
                        const QString& guidePdf = QString());

    static QString defaultFolder();
    static QString defaultGuidePdf();
    // The name a typed file name is saved under.
    static QString pdfName(const QString& typed);
    PageBase* guidePage(int number) const;

signals:
    void newProjectSignal();
    void importDataFromFoldSignal();
    void importDataFromFileSignal();
    void newReportSignal();
    void modifyReportSignal();
    void newBatchSignal();
    void modifyBatchSignal();
    void applyBatchSignal();
    void setPrefrencesSignal();
    void setParametersSignal();

public slots:
    void loadUserGuidPdf();

private:
    QString m_guidePdf;
};
