#include "loadDataFromTab.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

loadDataFromTab::loadDataFromTab(const arma::Mat<double>& data, const QStringList& rowGUIDs, const QString& title,
                                 const QString& name, bool hasX, QWidget* parent)
    : QDialog(parent)
    , m_data(data)
    , m_rowGUIDs(rowGUIDs)
    , m_name(name)
    , m_hasX(hasX)
{
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("%1: %2 samples, %3 variables")
                                     .arg(name)
                                     .arg(rowGUIDs.size())
                                     .arg(qulonglong(data.n_cols)),
                                 this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}
