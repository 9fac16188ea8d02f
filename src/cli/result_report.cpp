/*
 * Measures how alike texts are and writes the result as tables. During a job ResultCollector
 * gathers numbers, lengths and, depending on its settings, shingle sets or whole rows; once the
 * job is over, WriteReport or WriteResults measures and prints them. An index stands for the same
 * text in the collected vectors and in the measured result, so their order must not change in
 * between. WriteDedupeReport holds no such state and reads the source files again. Both reports
 * open, fill and commit a TableFileWriter, and the first failed step skips the rest and is printed
 * once.
 */
#include "cli/result_report.h"

#include "cli/cli_io.h"
#include "platform/file_errors.h"
#include "platform/text_file.h"
#include "postprocess/folder_check.h"
#include "postprocess/identical_texts_filter.h"
#include "postprocess/shingle_index.h"
#include "postprocess/uniqueness.h"

#include <unordered_map>

// The next reporter is kept by reference and has to outlive the collector.
ResultCollector::ResultCollector(IJobReporter& next, bool keepTexts,
                                 std::optional<int> shingleLength)
    : m_next(next), m_keepTexts(keepTexts), m_shingleLength(shingleLength) {}

void ResultCollector::AppendRows(std::vector<ResultRow>&& rows) {
    // Numbers and shingle sets are taken before the rows are moved on, because a moved-from row no
    // longer has a content to rely on.
    for (const ResultRow& row : rows) {
        m_numbers.emplace_back(row.Number, row.Length);
        if (m_shingleLength)
            m_sets.push_back(MakeShingleSet(row.Content, *m_shingleLength));
    }
    if (m_keepTexts) {
        for (ResultRow& row : rows)
            m_rows.push_back(std::move(row));
        return;
    }
    m_next.AppendRows(std::move(rows));
}

namespace {

void PrintWriteFault(const std::string& path, int error) {
    PrintError("verbosa-cli: не удалось записать файл " + path + ": " +
               TextToUtf8(WriteFaultReason(path, error)));
}

} // namespace

// Works once, and only for a collector built with a shingle length. Measuring moves the sets out
// of m_sets, and without sets the result would have no entry for the rows counted in m_numbers.
bool ResultCollector::WriteReport(const std::string& path, TableFormat format) {
    const UniquenessResult measured =
        MeasureUniquenessOfSets(m_sets.size(), [this](size_t i) { return std::move(m_sets[i]); });
    TableFileWriter writer(format, {"number", "length", "uniqueness", "nearest"});
    WriteStatus status = writer.Open(path);
    for (size_t i = 0; i < m_numbers.size() && status; ++i) {
        const TextUniqueness& text = measured.Texts[i];
        // The nearest text is measured as an index but shown as a result number: with Nearest 2
        // and m_numbers[2] holding number 7, the cell says 7. A text with no neighbour gets an
        // empty cell.
        status = writer.Add(
            {int64_t{m_numbers[i].first}, int64_t{m_numbers[i].second}, int64_t{text.Uniqueness},
             text.Nearest == TextUniqueness::kNone
                 ? TableCell()
                 : TableCell(int64_t{m_numbers[static_cast<size_t>(text.Nearest)].first})});
    }
    if (status)
        status = writer.Commit();
    if (!status)
        PrintWriteFault(path, status.error);
    return status.ok();
}

bool ResultCollector::WriteResults(const std::string& path, TableFormat format, int shingleLength) {
    // The views point into m_rows, so the rows must stay untouched until the measuring is done.
    std::vector<TextView> texts;
    texts.reserve(m_rows.size());
    for (const ResultRow& row : m_rows)
        texts.push_back(row.Content);
    const UniquenessResult measured = MeasureUniqueness(texts, shingleLength);
    // A file is written through this function row by row, while standard output needs the whole
    // table in memory before it is formatted.
    const auto row = [&](size_t i) {
        return ResultTableRow{m_rows[i].Number, m_rows[i].Length, measured.Texts[i].Uniqueness,
                              m_rows[i].Content};
    };
    if (!path.empty()) {
        const WriteStatus status = SaveResultTable(path, format, m_rows.size(), row);
        if (!status)
            PrintWriteFault(path, status.error);
        return status.ok();
    }
    std::vector<std::vector<TableCell>> rows;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const ResultTableRow r = row(i);
        // Uniqueness is optional in the row type; it can be dereferenced here because the function
        // above always sets it.
        rows.push_back({r.Number, r.Length, int64_t{*r.Uniqueness}, Text(r.Content)});
    }
    WriteStdout(FormatTable(format, ResultTableColumns(), rows));
    return FinishStdout();
}

bool WriteDedupeReport(const std::string& path, const std::string& source,
                       const FolderCheckResult& result, const SimilarityOptions& options) {
    // A path whose ending names no table format is written as CSV.
    const std::optional<TableFormat> format = TableFormatOfPath(path);
    TableFileWriter writer(format.value_or(TableFormat::Csv),
                           {"file", "outcome", "similar_to", "similarity"});
    WriteStatus status = writer.Open(path);
    const bool shingles = options.RemoveOption == RemoveMethod::Shingles;
    ShingleIndex kept;
    ShingleIndex::NearestSearch search;
    std::vector<Text> keptNames;
    std::unordered_map<std::string, size_t> keptByKey; // identical-text method
    // "texts" becomes "texts/" and "texts/" stays as it is. An empty source gets no slash, which
    // would turn the file names into absolute paths.
    const std::string folder = source.empty() || source.back() == '/' ? source : source + "/";
    for (size_t i = 0; i < result.Files.size() && status; ++i) {
        const FolderFileOutcome outcome = result.Outcomes[i];
        const Text name = Utf8ToText(result.Files[i]);
        std::vector<TableCell> cells = {name, Text(), TableCell(), TableCell()};
        if (outcome == FolderFileOutcome::Kept || outcome == FolderFileOutcome::LeftOut) {
            Text text;
            ReadTextFileLimited(folder + result.Files[i], text);
            const bool isKept = outcome == FolderFileOutcome::Kept;
            cells[1] = Text(isKept ? u"kept" : u"left out");
            if (shingles) {
                const ShingleSet set = MakeShingleSet(text, options.ShingleLength);
                if (isKept) {
                    // The set and the name are added in step, so the index found in the search
                    // also picks the name. As the loop follows the order of result.Files, a
                    // left-out file is compared only with kept files before it.
                    kept.Add(set);
                    keptNames.push_back(name);
                } else if (const ShingleIndex::Nearest nearest = kept.FindNearestToSet(set, search);
                           nearest.text != ShingleIndex::kNoText && nearest.percent > 0) {
                    // (an empty text is left out without being like any)
                    cells[2] = keptNames[nearest.text];
                    cells[3] = int64_t{nearest.percent};
                }
            } else {
                const std::string key = ExactKey(text);
                if (isKept) {
                    // The size before the push is the index the name is about to get: the third
                    // kept file stores 2.
                    keptByKey.emplace(key, keptNames.size());
                    keptNames.push_back(name);
                } else if (const auto found = keptByKey.find(key); found != keptByKey.end()) {
                    cells[2] = keptNames[found->second];
                    cells[3] = int64_t{100};
                }
            }
        } else {
            cells[1] =
                Text(outcome == FolderFileOutcome::Unreadable ? u"unreadable" : u"not reached");
        }
        status = writer.Add(cells);
    }
    if (status)
        status = writer.Commit();
    if (!status)
        PrintWriteFault(path, status.error);
    return status.ok();
}
