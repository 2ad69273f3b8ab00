#include "MdiChildStartPage.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QWebPage>
#include <QWebSettings>
#include <QWheelEvent>

MyWebView::MyWebView(QWidget* parent)
    : QWebView(parent)
{
}

void MyWebView::wheelEvent(QWheelEvent* event)
{
    const QPoint degrees(qRound(event->angleDelta().x() / 8.0), qRound(event->angleDelta().y() / 8.0));
    if (degrees.isNull() || event->modifiers() != Qt::ControlModifier) {
        QWebView::wheelEvent(event);
        return;
    }
    const int steps = qRound(degrees.y() / 15.0);
    m_zoomFactor += 0.1 * steps;
    if (m_zoomFactor < 1.0)
        m_zoomFactor = 1.0;
    setZoomFactor(m_zoomFactor);
    event->accept();
}

void MyWebView::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_zoomFactor = 1.0;
    setZoomFactor(m_zoomFactor);
    QWebView::mouseDoubleClickEvent(event);
}

MdiChildStartPage::MdiChildStartPage()
    : MdiChild(nullptr)
    , m_webView(new MyWebView(this))
{
    resize(500, 400);
    m_webView->setContextMenuPolicy(Qt::NoContextMenu);
    // A local page only: no scripts, no plug-ins.
    QWebSettings* settings = m_webView->settings();
    settings->setAttribute(QWebSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebSettings::PluginsEnabled, false);
    m_webView->page()->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
    connect(m_webView->page(), &QWebPage::linkClicked, this, &MdiChildStartPage::on_linkClicked);
    connect(m_webView, &QWebView::loadFinished, this, &MdiChildStartPage::on_webView_loadFinished);
    m_webView->load(primaryUrl());
    m_webView->show();

    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_webView);
    setLayout(layout);
    setWindowTitle(tr("Start Page"));
}

MdiChildStartPage::~MdiChildStartPage()
{
    // The view is deleted with the base widget and reports an unfinished
    // load on its way out, when this object is no longer a start page.
    m_webView->page()->disconnect(this);
    m_webView->disconnect(this);
}

QUrl MdiChildStartPage::primaryUrl()
{
    return QUrl(QStringLiteral("qrc:/res/Quillon.html"));
}

QUrl MdiChildStartPage::fallbackUrl()
{
    return QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QStringLiteral("/res/Quillon.html"));
}

void MdiChildStartPage::on_webView_loadFinished(bool ok)
{
    if (ok || m_fallbackTried)
        return;
    m_fallbackTried = true;
    m_webView->load(fallbackUrl());
}

void MdiChildStartPage::on_linkClicked(const QUrl& url)
{
    // Only web addresses leave the program, and only to the user's browser.
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        QDesktopServices::openUrl(url);
}
