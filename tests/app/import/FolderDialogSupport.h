/*
 * Lets tests run code that opens modal dialogs with nobody there to answer, and check its file
 * tables by file name instead of row number. PromptRecorder takes over Prompt's responder for its
 * lifetime and keeps the title and text of each message box in order. The table helpers rely on
 * column 0 holding both the file name and the check box.
 */
#pragma once
// Shared by the folder import tests: the fixture folders, a responder that
// records message boxes and answers other dialogs, and table helpers.

#include "widgets/Prompt.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QStringList>
#include <QTableWidget>

#include <functional>

inline QString spectrumFolder(const QString& name)
{
    return QStringLiteral(VELTRANE_TEST_DATA_DIR "/spectra/") + name;
}

// Answers every box with its default and records its text; other dialogs go
// to answer (rejected when there is none) while it lives.
class PromptRecorder
{
public:
    explicit PromptRecorder(std::function<int(QDialog&)> answer = {}) : m_answer(std::move(answer))
    {
        Prompt::setResponder([this](QDialog& dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
                titles << box->windowTitle();
                texts << box->text();
                // The answer is Ok whatever buttons the box has.
                return int(QMessageBox::Ok);
            }
            return m_answer ? m_answer(dialog) : int(QDialog::Rejected);
        });
    }
    ~PromptRecorder()
    {
        // Clears the responders instead of restoring earlier ones, so recorders must not be
        // nested. The file responder is one that a test sets itself.
        Prompt::setResponder({});
        Prompt::setFileResponder({});
    }
    // The installed responder captures this, so a copy would not be the object that records.
    PromptRecorder(const PromptRecorder&) = delete;
    PromptRecorder& operator=(const PromptRecorder&) = delete;

    QStringList titles;
    QStringList texts;

private:
    std::function<int(QDialog&)> m_answer;
};

// Gives the first match, or -1 when no row has the file.
inline int rowOf(const QTableWidget* table, const QString& file)
{
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->item(r, 0) && table->item(r, 0)->text() == file)
            return r;
    return -1;
}

// An unlisted file is ignored without a sign.
inline void tick(QTableWidget* table, const QString& file, bool on = true)
{
    const int r = rowOf(table, file);
    if (r >= 0)
        table->item(r, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

inline QStringList tickedFiles(const QTableWidget* table)
{
    QStringList files;
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->item(r, 0)->checkState() == Qt::Checked)
            files << table->item(r, 0)->text();
    return files;
}

inline QStringList listedFiles(const QTableWidget* table)
{
    QStringList files;
    for (int r = 0; r < table->rowCount(); ++r)
        files << table->item(r, 0)->text();
    return files;
}

// Leaves out the file name in column 0; an unlisted file gives an empty list.
inline QStringList rowTexts(const QTableWidget* table, const QString& file)
{
    QStringList texts;
    const int r = rowOf(table, file);
    for (int c = 1; r >= 0 && c < table->columnCount(); ++c)
        texts << table->item(r, c)->text();
    return texts;
}

inline bool copyInto(const QDir& dir, const QString& from, const QString& name)
{
    // QFile::copy refuses to overwrite, so an earlier file of that name has to go first.
    QFile::remove(dir.filePath(name));
    return QFile::copy(from, dir.filePath(name));
}
