/*
 * Arranges finished thumbnails in rows by kind on a single sheet. One pass over the jobs measures
 * the sheet and a second places the pictures, so both must skip the same entries and use the same
 * gaps. `thumbnails` is indexed in step with `jobs`, and an empty entry takes no space.
 */
#include "contact_sheet.h"

namespace artgen {
namespace {

constexpr int kGap = 12;
const Color kSheetGround = Hex(0xece6f0);
const Color kDarkGround = Hex(0x2a2f6b);

// Resets the view so that design units equal pixels; the rectangle is given by its centre and half
// sizes.
void FillPixels(Canvas& sheet, int x, int y, int w, int h, Color color) {
    sheet.SetView({0, 0}, 1);
    sheet.Fill(RoundRect{{x + w / 2.0f, y + h / 2.0f}, {w / 2.0f, h / 2.0f}, 0}, color);
}

}  // namespace

ThumbSize SheetThumbSize(const PictureJob& job) {
    switch (job.row) {
        case SheetRow::Balls:
            return {100, 100};
        case SheetRow::Backgrounds:
            // Whole-number division: 1080 by 1920 becomes 270 by 480.
            return {job.width / 4, job.height / 4};
        default:
            return {job.width, job.height};
    }
}

Canvas BuildContactSheet(const std::vector<PictureJob>& jobs,
                         const std::vector<std::optional<Canvas>>& thumbnails) {
    // Rows in display order; the balls appear twice, on light and on dark ground.
    const SheetRow order[] = {SheetRow::Balls, SheetRow::Balls, SheetRow::Backgrounds, SheetRow::Tiles,
                              SheetRow::Icons};
    int width = 0, height = kGap;
    for (const SheetRow row : order) {
        int rowWidth = kGap, rowHeight = 0;
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            if (jobs[i].row != row || !thumbnails[i]) continue;
            rowWidth += thumbnails[i]->Width() + kGap;
            rowHeight = std::max(rowHeight, thumbnails[i]->Height());
        }
        width = std::max(width, rowWidth);
        // A row without pictures still adds its two gaps.
        height += rowHeight + 2 * kGap;
    }
    Canvas sheet(width, height);
    FillPixels(sheet, 0, 0, width, height, kSheetGround);
    int y = kGap;
    for (std::size_t r = 0; r < std::size(order); ++r) {
        // Only the second pass over the balls, at index 1, gets the dark ground.
        const bool dark = order[r] == SheetRow::Balls && r == 1;
        int x = kGap, rowHeight = 0;
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            if (jobs[i].row != order[r] || !thumbnails[i]) continue;
            rowHeight = std::max(rowHeight, thumbnails[i]->Height());
        }
        // Painted before the row's pictures, hence the separate height loop above. For balls 100
        // high the row starts at y 136, the band covers 124 to 248, and the next row starts at
        // 260.
        if (dark) FillPixels(sheet, 0, y - kGap, width, rowHeight + 2 * kGap, kDarkGround);
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            if (jobs[i].row != order[r] || !thumbnails[i]) continue;
            sheet.Place(*thumbnails[i], x, y);
            x += thumbnails[i]->Width() + kGap;
        }
        y += rowHeight + 2 * kGap;
    }
    return sheet;
}

}  // namespace artgen
