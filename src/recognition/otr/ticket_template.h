// What the template file says about each kind of ticket. docs/ticket-templates.md describes the file.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace kcv {

// The size of the host's buffer for a name, with the terminator.
inline constexpr std::size_t kTicketNameBytes = 128;

// In fractions of the template's width and height.
struct CropRegion {
  cv::Point2f topLeft;
  cv::Point2f bottomRight;
};

// What recognition reports. A ticket and its look-alike variants differ only in this.
struct TicketIdentity {
  std::string name;        // In the ANSI code page, and shorter than kTicketNameBytes.
  cv::Point2f stampPoint;  // In fractions of the template's width and height.
  std::array<CropRegion, 2> crops;
};

// An area where the ticket has print, in template pixels.
struct TemplateItem {
  cv::Rect rect;
  int positionWeight = 1;
  float positionCompare = 0;
  int sizeWeight = 1;
  float sizeCompare = 0;
};

struct TicketTemplate {
  int width = 0;
  int height = 0;
  TicketIdentity identity;
  std::vector<TicketIdentity> sameTickets;
  std::vector<cv::Rect> backgroundRects;  // Where a variant shows the block that tells it apart.
  std::vector<TemplateItem> items;
};

// In file order. Nothing when the file cannot be read or is not well-formed.
std::optional<std::vector<TicketTemplate>> ReadTicketTemplates(const std::filesystem::path& path);

}  // namespace kcv
