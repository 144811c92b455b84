#pragma once
// Renders a report as plain text: the tab-separated cells of the lines are aligned in columns.
#include "core/platform/ReportSink.h"

#include <ostream>

namespace vapra::cli {

// Lines of recorded report text with their tab cells padded to the widest cell of each column
// (widths counted in UTF-8 code points). Lines without tabs stay as they are.
std::string AlignedReportText(const std::vector<TReportLine>& lines);

} // namespace vapra::cli
