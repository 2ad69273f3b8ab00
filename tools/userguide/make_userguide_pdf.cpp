// Puts the user guide's pages together as one PDF, once; the PDF is committed
// as app/res/UserGuid.pdf (the guide's "Save as a whole" hands out a copy).
// The pages' buttons start commands in the program and are left out here.
// Build and run:
//   g++ -std=c++17 -fPIC make_userguide_pdf.cpp $(pkg-config --cflags --libs Qt5Gui) -o make_userguide_pdf
//   QT_QPA_PLATFORM=offscreen ./make_userguide_pdf ../../app/UserGuidHtml ../../app/res/UserGuid.pdf
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>

#include <cstdio>

namespace {

constexpr int kPages = 18;

QString pageBody(const QString& folder, int number)
{
    QFile file(folder + QStringLiteral("/UserGuid_html%1.html").arg(number));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString html = QString::fromUtf8(file.readAll());
    html.remove(QRegularExpression(QStringLiteral("<p class=\"action\">.*?</p>"),
                                   QRegularExpression::DotMatchesEverythingOption));
    html.remove(QRegularExpression(QStringLiteral("<style>.*?</style>"), QRegularExpression::DotMatchesEverythingOption));
    return html;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_userguide_pdf PAGE_FOLDER OUTPUT.pdf\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
    writer.setTitle(QStringLiteral("Veltrane User Guide"));
    writer.setCreator(QStringLiteral("Veltrane"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    writer.setResolution(300);

    QPainter painter(&writer);
    const QRectF area(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
    const QString css = QStringLiteral("h1 { color: #1f4e79; } p.step { color: #777777; }");
    for (int number = 1; number <= kPages; ++number) {
        const QString html = pageBody(folder, number);
        if (html.isEmpty()) {
            std::fprintf(stderr, "page %d is missing\n", number);
            return 1;
        }
        if (number > 1)
            writer.newPage();
        QTextDocument doc;
        doc.setDefaultStyleSheet(css);
        doc.setDefaultFont(QFont(QStringLiteral("Sans Serif"), 11));
        doc.setHtml(html);
        doc.setTextWidth(area.width() / 3.0);
        painter.save();
        painter.scale(3.0, 3.0); // the page is drawn at 100 dpi, then scaled to the writer's 300
        doc.drawContents(&painter);
        painter.restore();
    }
    return 0;
}
