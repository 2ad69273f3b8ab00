/*
 * Reads JCAMP-DX files into the record shared with FOSS and leaves table and matrix to
 * FolderSpectraDlg. A file's bytes get uniform line ends, are decoded as the encoding box says,
 * and are then probed to choose the parser. Listing a file and importing it both pass through
 * readJcampFile(), which turns a lack of memory into a message.
 */
#include "import/LoadDataFromJcampDlg.h"

#include "import/ImportMessages.h"
#include "spectra/JcampDx.h"
#include "spectra/LineEnds.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextCodec>

#include <memory>
#include <new>

namespace {

FolderSpectraDlg::Setup jcampSetup()
{
    FolderSpectraDlg::Setup s;
    s.title = LoadDataFromJcampDlg::tr("Load JCAMP-DX Files");
    s.nameFilters = QStringList{QStringLiteral("*.jdx"), QStringLiteral("*.dx"), QStringLiteral("*.jcm")};
    s.columns = QStringList{LoadDataFromJcampDlg::tr("File Name"), LoadDataFromJcampDlg::tr("Sample Number"),
                            LoadDataFromJcampDlg::tr("Dataset X Number"),
                            LoadDataFromJcampDlg::tr("Starting Point of Chemical Coordinate"),
                            LoadDataFromJcampDlg::tr("End Point of Chemical Coordinate")};
    // Column 1, the sample number, is in neither list: a compound file may bring more spectra than
    // its neighbour.
    s.checkColumns = {2, 3, 4};
    s.matchColumns = {2, 3, 4};
    return s;
}

// The locale's 8-bit code page; on a UTF-8 locale Windows-1252 stands in, so
// that "ANSI" and "UTF-8" stay two choices.
QTextCodec* ansiCodec()
{
    QTextCodec* codec = QTextCodec::codecForLocale();
    if (!codec || codec->mibEnum() == 106)
        codec = QTextCodec::codecForName("Windows-1252");
    return codec;
}

} // namespace

LoadDataFromJcampDlg::LoadDataFromJcampDlg(VLT::Interfaces::NodeBase* root, QAbstractItemModel* treeModel)
    : FolderSpectraDlg(root, treeModel, jcampSetup())
{
    m_encoding = new QComboBox(this);
    // decode() goes by position, so the order matters: entry 0 is ANSI, and entries 1 and 2 are
    // both decoded as UTF-8.
    m_encoding->addItems({tr("ANSI"), tr("UTF-8"), tr("UTF-8 without BOM")});
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Encoded Model"), this));
    row->addWidget(m_encoding);
    row->addStretch();
    insertRow(row);
    connectOk();
}

QString LoadDataFromJcampDlg::decode(const QByteArray& bytes) const
{
    if (m_encoding->currentIndex() == 0)
        return ansiCodec()->toUnicode(bytes);
    // The codec drops a byte-order mark.
    return QTextCodec::codecForName("UTF-8")->toUnicode(bytes);
}

bool LoadDataFromJcampDlg::readJcampFile(QString path, ReadJcamp_Result& result)
{
    // The readers refuse what a file declares beyond its size or the memory;
    // what is left over still ends here, in a message, never past the reader.
    try {
        return readJcamp(path, result);
    } catch (const std::bad_alloc&) {
        // A partly filled record is thrown away, so a caller never sees half the spectra.
        result = ReadJcamp_Result();
        ImportMessages::warnNeedsMoreMemory(this, QFileInfo(path).fileName());
        return false;
    }
}

bool LoadDataFromJcampDlg::readJcamp(const QString& path, ReadJcamp_Result& result)
{
    QFile file(path);
    // Not in text mode, which would drop a lone "\r" that ends a line.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Line ends are unified on the raw bytes, before decoding, so the parsers meet one kind of
    // line break.
    const QString text = decode(LineEnds::unified(file.readAll()));
    file.close();

    std::unique_ptr<JcampDxBlock> reader;
    // An empty block does the probing, and its answer picks the parser: 0 a single block, 1 a file
    // of linked blocks, 2 an n-tuples file. The empty tag argument selects the JcampDxFile
    // constructor.
    switch (JcampDxBlock().probe(text)) {
    case 0:
        reader = std::make_unique<JcampDxBlock>(text);
        break;
    case 1:
        reader = std::make_unique<JcampDxFile>(text, JcampDxFile::Link{});
        break;
    case 2:
        reader = std::make_unique<JcampDxFile>(text, JcampDxFile::NTuples{});
        break;
    default:
        warn(tr("Unknown or unrecognised JCAMP-DX format"));
        return false;
    }
    // This test also protects the calls to first() and last() below, which need at least one
    // spectrum and one point.
    if (reader->spectra.isEmpty() || reader->spectra.first().points.isEmpty())
        return false;
    const JcampDxSpectrum& first = reader->spectra.first();
    const int count = first.points.size();
    for (const JcampDxSpectrum& s : reader->spectra) {
        // One block of the file must hold as many values for every spectrum.
        if (s.points.size() != count) {
            warn(tr("The spectra of the file %1 do not hold the same number of points.")
                     .arg(QFileInfo(path).fileName()));
            return false;
        }
    }
    result.xCount = count;
    result.yCount = 0;
    // The first spectrum alone supplies the axis ends for the whole file; the loop above compares
    // point counts, not x values.
    result.xFirst = first.points.first().x();
    result.xLast = first.points.last().x();
    result.xStep = (result.xLast - result.xFirst) / (count - 1);
    // Values and titles are added in the same pass and so stay in step. They are appended, so
    // result must arrive empty.
    for (const JcampDxSpectrum& s : reader->spectra) {
        result.xData += s.yValues();
        result.sampleNames << s.title.trimmed();
    }
    return true;
}

bool LoadDataFromJcampDlg::rowValues(const QString& path, QVector<QVariant>& values)
{
    // The whole file is parsed even for the table, since the number of samples is known only once
    // its spectra are read. The values follow the order of columns 1 to 4.
    ReadJcamp_Result r;
    if (!readJcampFile(path, r))
        return false;
    values = {r.sampleNames.size(), r.xCount, r.xFirst, r.xLast};
    return true;
}

arma::Mat<double> LoadDataFromJcampDlg::collectCheckedData(QStringList& names)
{
    // Sample names come from the titles in the file, set into a plain "%1" pattern.
    return collectPointLists([this](const QString& p, ReadJcamp_Result& r) { return readJcampFile(p, r); },
                             QStringLiteral("%1"), names);
}

void LoadDataFromJcampDlg::slot_ok()
{
    okPointLists([this](const QString& p, ReadJcamp_Result& r) { return readJcampFile(p, r); },
                 QStringLiteral("%1"));
}
