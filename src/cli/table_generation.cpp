/*
 * Generates texts for the rows of a data table and delivers them to standard output, one file, a
 * numbered series or files named from cells. RunTableGeneration opens the table, settles the key
 * and its secret and opens TableOutput before RunDataTable hands over the first text.
 * TableOutput::Open fills at most one of m_table, m_oneFile, m_series and m_names; Take and Finish
 * test the same members, and none of them set means plain standard output. TableReport sees each
 * text on its way and measures them at the end. Finish runs after a fault too, before the messages
 * and the exit code.
 */
#include "cli/table_generation.h"

#include "cli/cli_io.h"
#include "cli/template_check.h"
#include "datatable/data_table.h"
#include "datatable/row_file_names.h"
#include "datatable/table_run.h"
#include "output/result_files.h"
#include "output/saving_options.h"
#include "platform/cp1251.h"
#include "platform/file_errors.h"
#include "platform/file_writer.h"
#include "platform/secure_random.h"
#include "postprocess/shingle_set.h"
#include "postprocess/uniqueness.h"
#include "template/check_template.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sys/stat.h>

// The secret beside the table: the same table file then gives the same
// texts next month.
std::optional<std::string> TableSecret(const std::string& dataPath) {
    // The secret goes by the path of the table: for prices.csv it is prices.csv.verbosa-secret. A
    // table moved without that file gets a new secret.
    const std::string path = dataPath + ".verbosa-secret";
    std::string bytes;
    if (ReadFileBytesLimited(path, bytes, 4096).ok()) {
        // Saving adds a line end, so it has to come off again here; otherwise the second run would
        // work with a different secret from the first.
        while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r'))
            bytes.pop_back();
        // Fewer than 32 bytes count as no secret: a file with 31 is replaced by a new one below.
        if (bytes.size() >= 32)
            return bytes;
    }
    const std::string secret = NewRandomSecret();
    // With this mask the new file gets no rights for group or others from the moment it is
    // created. The mask belongs to the whole process, so the previous one is put back at once, or
    // the result files would lose those rights too.
    const mode_t previous = ::umask(077);
    const WriteStatus written = WriteFileAtomically(path, secret + "\n");
    ::umask(previous);
    if (!written) {
        PrintError("verbosa-cli: не удалось сохранить секрет таблицы в " + path + ": " +
                   TextToUtf8(WriteFaultReason(path, written.error)));
        // The run is given up instead of using a secret that was not stored, because its texts
        // could not be repeated later.
        return std::nullopt;
    }
    return secret;
}

namespace {

// Where the texts go: standard output, one file, a numbered series, or
// files named from the row's cells.
class TableOutput {
public:
    // The request is kept by reference and must outlive this object.
    explicit TableOutput(const TableGenerationRequest& request) : m_request(request) {}

    // Chooses the destination and returns false after printing why it cannot be used. The order of
    // the tests sets the precedence: a table format comes first, then a single file, then a
    // folder.
    bool Open(const std::vector<Text>& columns, const std::optional<size_t>& keyColumn) {
        const TableGenerationRequest& r = m_request;
        // Take falls back to the same encoding for files; the two defaults have to change
        // together.
        const TextEncoding fileEncoding = r.encoding.value_or(TextEncoding::Cp1251);
        if (r.table) {
            m_table = std::make_unique<TableFileWriter>(
                *r.table, std::vector<std::string>{"row", "key", "length", "text"});
            // For standard output the writer is never opened. It only marks the table mode, and
            // the rows wait in m_rows until Finish.
            if (r.outFile.empty())
                return true;
            const WriteStatus opened = m_table->Open(r.outFile);
            return opened || Fail(r.outFile, opened.error);
        }
        if (!r.outFile.empty()) {
            m_oneFile = std::make_unique<ResultOneFileWriter>(r.separator, fileEncoding);
            const WriteStatus opened = m_oneFile->Open(r.outFile);
            if (!opened)
                return Fail(r.outFile, opened.error);
            return true;
        }
        if (r.outDir.empty())
            return true;
        std::error_code error;
        std::filesystem::create_directories(r.outDir, error);
        // An error is passed over when the folder is there all the same, since that is all the
        // writers need.
        if (error && !std::filesystem::is_directory(r.outDir)) {
            PrintError("verbosa-cli: не удалось создать папку " + r.outDir + ": " +
                       TextToUtf8(FileErrorReason(error.value())));
            return false;
        }
        // Without a pattern the key column names the files: a key column called "sku" gives
        // "%sku%". With neither a pattern nor a key, the numbered series below is used.
        const std::optional<Text> pattern =
            r.namesPattern ? r.namesPattern
            : keyColumn    ? std::optional<Text>(u"%" + columns[*keyColumn] + u"%")
                           : std::nullopt;
        if (pattern) {
            Text fault;
            // The pattern is checked against the columns here, so a bad one is reported before any
            // text is generated.
            m_names = RowFileNames::Make(*pattern, columns, fault);
            if (!m_names) {
                PrintError(u"verbosa-cli: " + fault);
                return false;
            }
            return true;
        }
        const FileNameParts parts = SplitFileNameFormat(kDefaultFileNameFormat);
        m_series =
            std::make_unique<ResultSeriesWriter>(r.outDir, r.separator, parts.Prefix, parts.Suffix,
                                                 PreviousSeries::Delete, fileEncoding);
        return true;
    }

    // Passes one text to the destination chosen by Open. False means it could not be written, with
    // the reason already printed, and goes back to RunDataTable through the callback.
    bool Take(const TableText& text) {
        const TableGenerationRequest& r = m_request;
        if (m_table) {
            // The length counts UTF-16 units, so a character outside the basic plane, such as an
            // emoji, adds 2. An empty key becomes an empty cell.
            std::vector<TableCell> cells{text.row,
                                         text.key.empty() ? TableCell() : TableCell(text.key),
                                         static_cast<int64_t>(text.content.size()), text.content};
            if (r.outFile.empty()) {
                m_rows.push_back(std::move(cells));
                return true;
            }
            return Check(m_table->Add(cells), r.outFile);
        }
        // The default encoding depends on the destination: Windows-1251 for files, UTF-8 for
        // standard output. An encoding given in the request wins for both.
        const bool toFiles = m_oneFile || m_series || m_names;
        const TextEncoding encoding =
            r.encoding.value_or(toFiles ? TextEncoding::Cp1251 : TextEncoding::Utf8);
        // Counted on the original text, since after encoding a lost character can't be told from a
        // real question mark.
        if (encoding == TextEncoding::Cp1251)
            m_lost += CountUnrepresentableCp1251(text.content);
        if (m_oneFile)
            return Check(m_oneFile->Add(text.content), r.outFile);
        if (m_series)
            return Check(m_series->Add(text.content), r.outDir);
        if (m_names) {
            // The last argument says whether a row can have several texts, in which case the index
            // within the row matters for the name.
            const std::string path = JoinPath(
                r.outDir,
                Utf8ToText(m_names->NameFor(*text.cells, text.row, text.indexInRow, r.perRow > 1)));
            const WriteStatus written =
                m_batch.Write(path, EncodeText(text.content + r.separator, encoding));
            return written || Fail(path, written.error);
        }
        if (!WriteStdoutText(text.content + r.separator, encoding)) {
            PrintStdoutError();
            return false;
        }
        return true;
    }

    // Completes the destination and returns true only when everything was written and no character
    // was lost. The number of texts is needed because an empty run must not replace an earlier
    // file.
    bool Finish(int64_t texts) {
        bool ok = true;
        if (m_table && m_request.outFile.empty()) {
            WriteStdout(FormatTable(*m_request.table, {"row", "key", "length", "text"}, m_rows));
            ok = FinishStdout(); // says why when the output failed
        } else if (m_table) {
            // No text: the old file stays as it was.
            if (texts > 0) {
                const WriteStatus committed = m_table->Commit();
                ok = committed || Fail(m_request.outFile, committed.error);
            }
        } else if (m_oneFile) {
            // With no texts the commit is skipped and ENODATA stands in for its status, so the
            // single file counts as not written.
            const WriteStatus committed = texts > 0 ? m_oneFile->Commit() : WriteStatus{ENODATA};
            ok = committed || Fail(m_request.outFile, committed.error);
        } else if (m_series) {
            const WriteStatus finished = m_series->Finish(true);
            // ENODATA is not reported for a series: the caller has its own message for a run
            // without texts and returns 1 for it anyway.
            if (!finished && finished.error != ENODATA)
                ok = m_series->Faults().empty()
                         ? Fail(m_request.outDir, finished.error)
                         : Fail(m_series->Faults().front().path, m_series->Faults().front().error);
        } else if (m_names) {
            // As with the series, the first recorded fault names the exact file; the folder is
            // named only when no fault was recorded.
            const WriteStatus finished = m_batch.Finish();
            if (!finished)
                ok = m_batch.Faults().empty()
                         ? Fail(m_request.outDir, finished.error)
                         : Fail(m_batch.Faults().front().path, m_batch.Faults().front().error);
        } else if (!FinishStdout()) {
            ok = false;
        }
        // Characters replaced by "?" make the result false even when each write succeeded, which
        // leads to exit code 1 as the help text says.
        PrintLostCharacters(m_lost);
        return ok && m_lost == 0;
    }

private:
    bool Check(const WriteStatus& status, const std::string& path) {
        return status || Fail(path, status.error);
    }
    // Prints only the first fault, so a disk that fills up does not bring a message for each later
    // text. It always returns false, which lets callers write "status || Fail(...)".
    bool Fail(const std::string& path, int error) {
        if (!m_failed)
            PrintError("verbosa-cli: не удалось записать файл " + path + ": " +
                       TextToUtf8(WriteFaultReason(path, error)));
        m_failed = true;
        return false;
    }

    const TableGenerationRequest& m_request;
    std::unique_ptr<TableFileWriter> m_table;
    std::vector<std::vector<TableCell>> m_rows; // a table for standard output
    std::unique_ptr<ResultOneFileWriter> m_oneFile;
    std::unique_ptr<ResultSeriesWriter> m_series;
    std::optional<RowFileNames> m_names;
    FileWriteBatch m_batch;
    size_t m_lost = 0;
    bool m_failed = false;
};

// The --report of a table run: what it needs of each text is kept as the
// texts go by (its shingles, not the text), and measured at the end.
class TableReport {
public:
    explicit TableReport(int shingleLength) : m_shingleLength(shingleLength) {}

    // Both vectors grow by one for each text, so an index found while measuring the sets also
    // picks the row.
    void Take(const TableText& text) {
        m_rows.push_back({text.row, text.key, static_cast<int64_t>(text.content.size())});
        m_sets.push_back(MakeShingleSet(text.content, m_shingleLength));
    }

    // Can be called once, because the measuring moves the sets out of m_sets.
    bool Write(const std::string& path) {
        const UniquenessResult measured = MeasureUniquenessOfSets(
            m_sets.size(), [this](size_t i) { return std::move(m_sets[i]); });
        TableFileWriter writer(TableFormatOfPath(path).value_or(TableFormat::Csv),
                               {"row", "key", "length", "uniqueness", "nearest"});
        WriteStatus status = writer.Open(path);
        for (size_t i = 0; i < m_rows.size() && status; ++i) {
            const TextUniqueness& text = measured.Texts[i];
            // The nearest cell holds a table row, not an index. With two texts per row the nearest
            // one may come from the same row, and the cell then repeats the text's own row number.
            status = writer.Add({m_rows[i].row,
                                 m_rows[i].key.empty() ? TableCell() : TableCell(m_rows[i].key),
                                 m_rows[i].length, int64_t{text.Uniqueness},
                                 text.Nearest == TextUniqueness::kNone
                                     ? TableCell()
                                     : TableCell(m_rows[static_cast<size_t>(text.Nearest)].row)});
        }
        if (status)
            status = writer.Commit();
        if (!status)
            PrintError("verbosa-cli: не удалось записать файл " + path + ": " +
                       TextToUtf8(WriteFaultReason(path, status.error)));
        return status.ok();
    }

private:
    struct Row {
        int64_t row;
        Text key;
        int64_t length;
    };
    int m_shingleLength;
    std::vector<Row> m_rows;
    std::vector<ShingleSet> m_sets;
};

// A fault of the template itself, as generate prints one: its place first
// ("FILE:LINE:COLUMN: "), when it has one.
void PrintTemplateFault(const TableGenerationRequest& request, const CheckResult& fault,
                        const Text& message) {
    const CheckSelection selection = SelectionForResult(fault, INT32_MAX);
    // A negative start means the fault has no place in the text. Without a place or a template
    // name only the message is printed.
    if (selection.start < 0 || request.templateName.empty()) {
        PrintError(u"verbosa-cli: " + message);
        return;
    }
    // The offset is turned into a line and a column, giving for example "a.txt:3:14: " before the
    // message.
    const TextLocation at = LocateEditorPosition(request.templateText, selection.start);
    PrintError(request.templateName + ":" + std::to_string(at.line) + ":" +
               std::to_string(at.column) + ": " + TextToUtf8(message));
}

} // namespace

// Returns 0 only for a complete run. The steps before RunDataTable leave with 1 at the first
// fault, when no text has been generated yet.
int RunTableGeneration(const TableGenerationRequest& request) {
    DataTableFault fault;
    std::optional<DataTable> table = DataTable::Open(request.dataPath, fault);
    if (!table) {
        PrintError(u"verbosa-cli: " + fault.message);
        return 1;
    }
    // Damage in the table is only a warning; the run goes on with what could be read.
    if (table->Damage().any())
        PrintError(
            u"verbosa-cli: " +
            TextDamageWarning(u"таблица данных " + Utf8ToText(request.dataPath), table->Damage()));
    TableRunSettings run;
    run.textsPerRow = request.perRow;
    // Without a key column no secret is asked for, so no secret file appears beside the table.
    if (!request.keyColumn.empty()) {
        run.keyColumn =
            table->RequiredColumn(Utf8ToText(request.keyColumn), request.dataPath, fault);
        if (!run.keyColumn) {
            PrintError(u"verbosa-cli: " + fault.message);
            return 1;
        }
        // A function in the request takes the place of the secret file; the file is not touched
        // then.
        const std::optional<std::string> secret =
            request.secret ? request.secret() : TableSecret(request.dataPath);
        if (!secret)
            return 1;
        run.secret = *secret;
    }

    TableOutput output(request);
    if (!output.Open(table->Columns(), run.keyColumn))
        return 1;
    // The report uses the shingle length of the similarity settings, so its figures are measured
    // with the length set for removing similar texts.
    std::optional<TableReport> report;
    if (!request.reportPath.empty())
        report.emplace(request.settings.DeletingSimilarVersionsOptions.ShingleLength);
    const TableRunOutcome outcome =
        RunDataTable(request.templateText, request.templateFolder, *table, request.settings, run,
                     [&output, &report](TableText&& text) {
                         // The report comes first, so a text whose writing then fails is still
                         // counted in it.
                         if (report)
                             report->Take(text);
                         return output.Take(text);
                     });
    // Called whatever the outcome, because the destination has to be completed or left alone even
    // when the run stopped early.
    bool written = output.Finish(outcome.texts);
    // A run without texts writes no report, and an earlier one stays as it was. A failed report
    // spoils the exit code but not the texts already written.
    if (report && outcome.texts > 0 && !report->Write(request.reportPath))
        written = false;

    // A template fault relies on outcome.fault being set as well, since the message is taken from
    // there.
    if (outcome.templateFault)
        PrintTemplateFault(request, *outcome.templateFault, *outcome.fault);
    else if (outcome.fault)
        PrintError(u"verbosa-cli: " + *outcome.fault);
    for (const Text& line : TableRunReportLines(outcome, run.textsPerRow))
        PrintError(u"verbosa-cli: " + line);
    // Printed only when no fault has explained the empty result. The remark about earlier files is
    // added only when the request names a file or a folder.
    if (outcome.texts == 0 && !outcome.fault)
        PrintError(!request.outFile.empty() || !request.outDir.empty()
                       ? "verbosa-cli: не получено ни одного текста, прежние файлы не изменены"
                       : "verbosa-cli: не получено ни одного текста");
    if (!request.quiet)
        PrintError("rows " + std::to_string(outcome.rows) + " texts " +
                   std::to_string(outcome.texts));
    // A shortfall alone gives exit code 1: the texts that were made are written, but the caller
    // learns that some are lacking.
    const bool complete = !outcome.fault && outcome.shortfalls.empty() && outcome.texts > 0;
    return written && complete ? 0 : 1;
}
