#include "recognition/otr/ticket_template.h"

#include <gmock/gmock.h>

#include "support/environment.h"
#include "support/temp_folder.h"

namespace kcv::test {
namespace {

using testing::ElementsAre;

std::optional<std::vector<TicketTemplate>> Read(const std::string& xml) {
  const TempFolder folder;
  WriteText(folder / "tickets.xml", xml);
  return ReadTicketTemplates(folder / "tickets.xml");
}

TEST(TicketTemplates, AreReadByPositionWithDefaultsInAnyLocale) {
  const ScopedLocale locale(kDecimalCommaLocale);
  const auto tickets = Read(R"(<any>
    <first Name="甲" Width="640px" Height="none" StampPointX="2.5e-1">
      <SameTicket Name="乙"/>
      <BackGround x="9" y="9" Width="9" Height="9"/>
      <BackGround x="1" y="2" Width="3" Height="4"><p/></BackGround>
      <SameTicket><a x="5" y="6" Weight="-2" Compare="0.75"/><b Width="7" Height="8" Compare="0.5"/><c/></SameTicket>
      <Area><position x="9"/><Size Width="9"/></Area>
    </first>
    <second/>
  </any>)")
                           .value();
  ASSERT_EQ(tickets.size(), 2);

  const TicketTemplate& first = tickets[0];
  EXPECT_EQ(cv::Size(first.width, first.height), cv::Size(640, 0));
  EXPECT_EQ(first.identity.stampPoint, cv::Point2f(0.25F, 0));
  EXPECT_THAT(first.sameTickets, ElementsAre(testing::Field(&TicketIdentity::name, "乙")));
  EXPECT_THAT(first.backgroundRects, ElementsAre(cv::Rect(1, 2, 3, 4)));
  EXPECT_THAT(first.items, ElementsAre(testing::FieldsAre(cv::Rect(5, 6, 7, 8), -2, 0.75F, 1, 0.5F)));

  const TicketTemplate& second = tickets[1];
  EXPECT_EQ(second.identity.name, "未命名");
  EXPECT_TRUE(second.sameTickets.empty() && second.backgroundRects.empty() && second.items.empty());
}

TEST(TicketTemplates, HaveNamesInTheCodePageThatFitTheHostsBuffer) {
  const ScopedLocale locale(kGbkLocale);
  std::string utf8;
  std::string gbk;
  for (int i = 0; i < 100; ++i) utf8 += "票", gbk += "\xC6\xB1";
  const auto tickets = Read("<?xml version='1.0' encoding='GBK'?><r><t Name='" + utf8 + "'/></r>").value();
  EXPECT_EQ(tickets.at(0).identity.name, gbk.substr(0, 126));
}

TEST(TicketTemplates, NeedWellFormedXmlButNoTicket) {
  for (const char* xml : {"", "<r><t></r>", "<r><t Name=x/></r>"}) EXPECT_FALSE(Read(xml)) << xml;
  for (const char* xml : {"<r/>", "<?xml version='1.0'?>"}) EXPECT_TRUE(Read(xml).value().empty()) << xml;
}

}  // namespace
}  // namespace kcv::test
