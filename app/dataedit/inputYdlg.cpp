#include "dataedit/inputYdlg.h"

#include "tables/LineEditDelegates.h"
#include "widgets/Prompt.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

QPushButton* toolButton(const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QString cellText(const QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->data(Qt::DisplayRole).toString() : QString();
}

// A decimal number with a point; blanks and line ends around it are ignored.
bool readNumber(const QString& text, double& value)
{
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

inputYdlg::inputYdlg(const QStringList& rowNameTitles, QVector<QStringList>* rowNames, QStringList* yTitles,
                     arma::Mat<double>* X, arma::Mat<double>* Y, QWidget* parent)
    : QDialog(parent), m_rowNameTitles(rowNameTitles), m_rowNames(rowNames), m_yTitles(yTitles), m_Y(Y), m_X(X)
{
    btn_oderAscending = toolButton(tr("Ascending"), this);
    btn_oderDescending = toolButton(tr("Descending"), this);
    btn_Up = toolButton(tr("Up"), this);
    btn_Down = toolButton(tr("Down"), this);
    btn_Average = toolButton(tr("Average"), this);
    btn_deleteY = toolButton(tr("Delete Y"), this);
    btn_appendY = toolButton(tr("Append Y"), this);
    btn_copy = toolButton(tr("Copy"), this);
    btn_pasteY = toolButton(tr("Paste Y"), this);
    Tabwidget = new QTableWidget(this);
    m_delegate = new QLineEditDelegate4QVariant(nullptr);
    Tabwidget->setItemDelegate(m_delegate);
    btn_ok = new QPushButton(tr("Ok"), this);
    btn_cancel = new QPushButton(tr("Cancel"), this);

    auto* tools = new QHBoxLayout;
    for (QPushButton* b : {btn_appendY, btn_deleteY, btn_pasteY, btn_copy, btn_oderAscending, btn_oderDescending,
                           btn_Up, btn_Down, btn_Average})
        tools->addWidget(b);
    tools->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_ok);
    buttons->addWidget(btn_cancel);
    auto* main = new QVBoxLayout(this);
    main->addLayout(tools);
    main->addWidget(Tabwidget);
    main->addLayout(buttons);

    fillTable();

    connect(Tabwidget, &QTableWidget::currentCellChanged, this, &inputYdlg::on_Tabwidget_currentCellChanged);
    connect(Tabwidget, &QTableWidget::itemSelectionChanged, this, &inputYdlg::on_Tabwidget_itemSelectionChanged);
    connect(Tabwidget->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            &inputYdlg::on_horizontalHeaderDoubleClicked);
    const QList<QPair<QPushButton*, void (inputYdlg::*)()>> wiring{
        {btn_appendY, &inputYdlg::on_btn_appendY_clicked},
        {btn_deleteY, &inputYdlg::on_btn_deleteY_clicked},
        {btn_pasteY, &inputYdlg::on_btn_pasteY_clicked},
        {btn_copy, &inputYdlg::on_btn_copy_clicked},
        {btn_oderAscending, &inputYdlg::on_btn_oderAscending_clicked},
        {btn_oderDescending, &inputYdlg::on_btn_oderDescending_clicked},
        {btn_Up, &inputYdlg::on_btn_Up_clicked},
        {btn_Down, &inputYdlg::on_btn_Down_clicked},
        {btn_Average, &inputYdlg::on_btn_Average_clicked},
        {btn_ok, &inputYdlg::on_btn_ok_clicked},
        {btn_cancel, &inputYdlg::on_btn_cancel_clicked}};
    for (const auto& s : wiring)
        connect(s.first, &QPushButton::clicked, this, s.second);

    for (QPushButton* b : {btn_deleteY, btn_pasteY, btn_copy, btn_oderAscending, btn_oderDescending, btn_Up,
                           btn_Down, btn_Average})
        b->setEnabled(false);
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("Adjust the sample order and input Y values"));
    resize(700, 500);
}

inputYdlg::~inputYdlg()
{
    delete m_delegate;
}

void inputYdlg::fillTable()
{
    const int titles = nameColumns();
    bool fits = m_rowNames && m_rowNames->size() == titles;
    for (int k = 1; fits && k < m_rowNames->size(); ++k)
        fits = m_rowNames->at(k).size() == m_rowNames->at(0).size();
    if (!fits) {
        Prompt::warning(nullptr, QStringLiteral("Warning!"), tr("The size Sample Names doesn't match"));
        return;
    }
    if (m_rowNames->isEmpty() || m_rowNames->at(0).isEmpty()) {
        Prompt::warning(nullptr, QStringLiteral("Warning!"), tr("The size Sample Names is empty"));
        return;
    }
    const int rows = m_rowNames->at(0).size();
    Tabwidget->setRowCount(rows);
    Tabwidget->setColumnCount(titles + 2);
    for (int i = 0; i < rows; ++i) {
        for (int c = 0; c <= titles; ++c) {
            auto* item = new QTableWidgetItem(c == 0 ? QString::number(i + 1) : m_rowNames->at(c - 1).at(i));
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            item->setBackground(QColor(238, 232, 170));
            Tabwidget->setItem(i, c, item);
        }
    }
    Tabwidget->resizeColumnToContents(0);
    Tabwidget->resizeColumnToContents(1);
    QStringList headers{QStringLiteral("#")};
    headers << m_rowNameTitles << QStringLiteral("y");
    Tabwidget->setHorizontalHeaderLabels(headers);
    Tabwidget->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section {border: 1px solid gray; background-color:rgb(249, 247, 223)}"));
    Tabwidget->horizontalHeader()->setFixedHeight(25);
    Tabwidget->verticalHeader()->setDefaultSectionSize(25);
    Tabwidget->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

QList<int> inputYdlg::wholeRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : Tabwidget->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

QList<int> inputYdlg::wholeColumns() const
{
    QList<int> columns;
    for (const QModelIndex& index : Tabwidget->selectionModel()->selectedColumns())
        columns << index.column();
    std::sort(columns.begin(), columns.end());
    return columns;
}

void inputYdlg::on_Tabwidget_currentCellChanged(int row, int column, int, int)
{
    btn_pasteY->setEnabled(column > nameColumns());
    btn_copy->setEnabled(row >= 0 && column >= 0);
}

void inputYdlg::on_Tabwidget_itemSelectionChanged()
{
    const QList<int> columns = wholeColumns();
    const QList<int> rows = wholeRows();
    btn_deleteY->setEnabled(!columns.isEmpty() && columns.last() > nameColumns());
    btn_oderAscending->setEnabled(columns.size() == 1);
    btn_oderDescending->setEnabled(columns.size() == 1);
    btn_Up->setEnabled(!rows.isEmpty() && !rows.contains(0));
    btn_Down->setEnabled(!rows.isEmpty() && !rows.contains(Tabwidget->rowCount() - 1));
    btn_Average->setEnabled(rows.size() > 1);
}

void inputYdlg::on_horizontalHeaderDoubleClicked(int column)
{
    if (column <= nameColumns())
        return;
    if (!m_headerEditor) {
        m_headerEditor = new QLineEdit(Tabwidget);
        m_headerEditor->setAlignment(Qt::AlignHCenter);
        connect(m_headerEditor, &QLineEdit::editingFinished, this, &inputYdlg::onHHeaderModified,
                Qt::UniqueConnection);
    }
    QHeaderView* header = Tabwidget->horizontalHeader();
    int left = header->geometry().left();
    for (int c = 0; c < column; ++c)
        left += Tabwidget->columnWidth(c);
    m_headerEditor->setGeometry(left, header->geometry().top(), Tabwidget->columnWidth(column), header->height());
    m_headerEditor->setFocus();
    m_headerText = Tabwidget->horizontalHeaderItem(column) ? Tabwidget->horizontalHeaderItem(column)->text()
                                                           : QString();
    m_headerEditor->setText(m_headerText);
    m_headerEditor->selectAll();
    m_headerEditor->show();
    m_headerColumn = column;
}

void inputYdlg::onHHeaderModified()
{
    // Return and the loss of focus both finish an edit.
    if (!m_headerEditor)
        return;
    const QString text = m_headerEditor->text().trimmed();
    m_headerEditor->setAttribute(Qt::WA_DeleteOnClose);
    m_headerEditor->close();
    m_headerEditor = nullptr;
    if (!text.isEmpty() && m_headerColumn >= 0 && m_headerColumn < Tabwidget->columnCount())
        Tabwidget->setHorizontalHeaderItem(m_headerColumn, new QTableWidgetItem(text));
}

void inputYdlg::on_btn_appendY_clicked()
{
    const int column = Tabwidget->columnCount();
    Tabwidget->insertColumn(column);
    Tabwidget->setHorizontalHeaderItem(column, new QTableWidgetItem(QStringLiteral("y%1").arg(m_yCount)));
    ++m_yCount;
}

void inputYdlg::on_btn_deleteY_clicked()
{
    QList<int> columns = wholeColumns();
    std::reverse(columns.begin(), columns.end());
    for (int c : columns)
        if (c > nameColumns())
            Tabwidget->removeColumn(c);
}

void inputYdlg::on_btn_copy_clicked()
{
    const QModelIndexList cells = Tabwidget->selectionModel()->selectedIndexes();
    if (cells.isEmpty())
        return;
    int top = cells.first().row(), bottom = top, left = cells.first().column(), right = left;
    for (const QModelIndex& i : cells) {
        top = std::min(top, i.row());
        bottom = std::max(bottom, i.row());
        left = std::min(left, i.column());
        right = std::max(right, i.column());
    }
    QVector<QStringList> block(bottom - top + 1, QStringList());
    for (QStringList& row : block)
        for (int c = left; c <= right; ++c)
            row << QStringLiteral("\t");
    for (const QModelIndex& i : cells) {
        const QTableWidgetItem* item = Tabwidget->item(i.row(), i.column());
        if (!item || !item->data(Qt::DisplayRole).isValid())
            continue;
        const QString text = item->data(Qt::DisplayRole).toString();
        block[i.row() - top][i.column() - left] = i.column() == right ? text : text + QLatin1Char('\t');
    }
    QStringList lines;
    for (const QStringList& row : block)
        lines << row.join(QString());
    QApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")));
}

void inputYdlg::on_btn_pasteY_clicked()
{
    const QModelIndexList cells = Tabwidget->selectionModel()->selectedIndexes();
    const QString text = QApplication::clipboard()->text();
    if (cells.isEmpty() || text.isEmpty())
        return;
    int top = cells.first().row(), left = cells.first().column();
    for (const QModelIndex& i : cells) {
        top = std::min(top, i.row());
        left = std::min(left, i.column());
    }
    QStringList lines = text.split(QLatin1Char('\n'));
    // A block copied from a spreadsheet ends in a line break that opens no line.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    for (int j = 0; j < lines.size() && top + j < Tabwidget->rowCount(); ++j) {
        const QString& line = lines.at(j);
        QStringList fields{line};
        for (QChar separator : {QChar('\t'), QChar(';'), QChar(','), QChar(' ')}) {
            if (line.contains(separator)) {
                fields = line.split(separator);
                break;
            }
        }
        for (int k = 0; k < fields.size() && left + k < Tabwidget->columnCount(); ++k)
            if (left + k > nameColumns())
                Tabwidget->setItem(top + j, left + k, new QTableWidgetItem(fields.at(k)));
    }
}

void inputYdlg::reorder(const QVector<int>& order)
{
    const int rows = Tabwidget->rowCount();
    const int columns = Tabwidget->columnCount();
    QVector<QVector<QTableWidgetItem*>> items(rows, QVector<QTableWidgetItem*>(columns, nullptr));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            items[r][c] = Tabwidget->takeItem(r, c);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            Tabwidget->setItem(r, c, items[order[r]][c]);
    rebuildNames();
    if (m_X && int(m_X->n_rows) == rows) {
        arma::uvec rowsOf(rows);
        for (int r = 0; r < rows; ++r)
            rowsOf(r) = arma::uword(order[r]);
        *m_X = arma::Mat<double>(m_X->rows(rowsOf));
    }
}

void inputYdlg::sortBy(bool ascending)
{
    const QList<int> columns = wholeColumns();
    if (columns.size() != 1)
        return;
    const int c = columns.first();
    const int rows = Tabwidget->rowCount();
    // Taken from the last row up, a stable sort puts equal keys in the
    // reverse of their order, as the rows' insertion into a multi-map did.
    QVector<int> order;
    for (int r = rows - 1; r >= 0; --r)
        order << r;
    std::function<bool(int, int)> less;
    if (c == 0) {
        less = [this](int a, int b) { return cellText(Tabwidget, a, 0).toInt() < cellText(Tabwidget, b, 0).toInt(); };
    } else if (c <= nameColumns()) {
        less = [this, c](int a, int b) { return cellText(Tabwidget, a, c) < cellText(Tabwidget, b, c); };
    } else {
        less = [this, c](int a, int b) {
            return cellText(Tabwidget, a, c).toDouble() < cellText(Tabwidget, b, c).toDouble();
        };
    }
    std::stable_sort(order.begin(), order.end(), less);
    if (!ascending)
        std::reverse(order.begin(), order.end());
    reorder(order);
}

void inputYdlg::on_btn_oderAscending_clicked()
{
    sortBy(true);
}

void inputYdlg::on_btn_oderDescending_clicked()
{
    sortBy(false);
}

void inputYdlg::move(bool up)
{
    const int last = Tabwidget->rowCount() - 1;
    QList<int> rows = wholeRows();
    rows.removeAll(up ? 0 : last);
    if (!up)
        std::reverse(rows.begin(), rows.end());
    QList<int> moved;
    for (int g : rows) {
        const int h = up ? g - 1 : g + 1;
        QVector<int> order;
        for (int r = 0; r <= last; ++r)
            order << (r == g ? h : r == h ? g : r);
        reorder(order);
        moved << h;
    }
    Tabwidget->setFocus();
    Tabwidget->setSelectionMode(QAbstractItemView::MultiSelection);
    Tabwidget->clearSelection();
    for (int r : moved)
        Tabwidget->selectRow(r);
    Tabwidget->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void inputYdlg::on_btn_Up_clicked()
{
    move(true);
}

void inputYdlg::on_btn_Down_clicked()
{
    move(false);
}

void inputYdlg::on_btn_Average_clicked()
{
    const QList<int> selected = wholeRows();
    if (selected.size() < 2)
        return;
    QInputDialog ask(this);
    ask.setInputMode(QInputDialog::IntInput);
    ask.setWindowTitle(tr("Average"));
    ask.setLabelText(tr("Every N samples are averaged:"));
    ask.setIntRange(2, selected.size());
    ask.setIntValue(2);
    ask.setIntStep(1);
    if (Prompt::exec(ask) != QDialog::Accepted)
        return;
    const int n = ask.intValue();

    QList<int> removed;
    for (int start = 0; start < selected.size(); start += n) {
        const QList<int> group = selected.mid(start, n);
        if (group.size() < 2)
            break;
        const int f = group.first();
        for (int c = nameColumns() + 1; c < Tabwidget->columnCount(); ++c) {
            double sum = 0;
            int count = 0;
            for (int r : group) {
                double v = 0;
                if (readNumber(cellText(Tabwidget, r, c), v)) {
                    sum += v;
                    ++count;
                }
            }
            if (count > 0) {
                auto* item = new QTableWidgetItem;
                item->setData(Qt::EditRole, sum / count);
                Tabwidget->setItem(f, c, item);
            } else {
                delete Tabwidget->takeItem(f, c);
            }
        }
        if (m_X && int(m_X->n_rows) == Tabwidget->rowCount()) {
            arma::uvec rows(group.size());
            for (int k = 0; k < group.size(); ++k)
                rows(k) = arma::uword(group.at(k));
            m_X->row(f) = arma::mean(m_X->rows(rows), 0);
        }
        removed << group.mid(1);
    }
    std::sort(removed.begin(), removed.end());
    if (m_X && int(m_X->n_rows) == Tabwidget->rowCount() && !removed.isEmpty()) {
        arma::uvec gone(removed.size());
        for (int k = 0; k < removed.size(); ++k)
            gone(k) = arma::uword(removed.at(k));
        m_X->shed_rows(gone);
    }
    for (int k = removed.size() - 1; k >= 0; --k)
        Tabwidget->removeRow(removed.at(k));
    Tabwidget->clearSelection();
    rebuildNames();
}

void inputYdlg::rebuildNames()
{
    if (!m_rowNames || m_rowNames->size() != nameColumns())
        return;
    for (int k = 0; k < nameColumns(); ++k) {
        QStringList names;
        for (int r = 0; r < Tabwidget->rowCount(); ++r)
            names << cellText(Tabwidget, r, k + 1);
        (*m_rowNames)[k] = names;
    }
}

void inputYdlg::on_btn_ok_clicked()
{
    const int rows = Tabwidget->rowCount();
    const int yColumns = std::max(0, Tabwidget->columnCount() - nameColumns() - 1);
    m_yTitles->clear();
    if (rows == 0 || yColumns == 0)
        m_Y->reset();
    else
        m_Y->zeros(arma::uword(rows), arma::uword(yColumns));
    for (int k = 0; k < yColumns && rows > 0; ++k) {
        const int c = nameColumns() + 1 + k;
        const QTableWidgetItem* header = Tabwidget->horizontalHeaderItem(c);
        *m_yTitles << (header ? header->text() : QString());
        for (int r = 0; r < rows; ++r) {
            double v = 0;
            if (!readNumber(cellText(Tabwidget, r, c), v)) {
                Prompt::warning(this, tr("Warning"), tr("Invalid Y value at cell(%1, %2).").arg(r + 1).arg(c));
                return;
            }
            (*m_Y)(arma::uword(r), arma::uword(k)) = v;
        }
    }
    rebuildNames();
    accept();
}

void inputYdlg::on_btn_cancel_clicked()
{
    reject();
}
