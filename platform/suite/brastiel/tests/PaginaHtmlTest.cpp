#include "brastiel/PaginaHtml.h"

#include <gtest/gtest.h>

namespace {

TEST(PaginaHtml, EscapaTextosEConverteParaUtf8) {
  const std::string html = PaginaHtml("*T|Relat\xF3rio <b>&\r\n*C|Nome|10|E\r\n*C|Valor|8|D\r\nD|<script>|1,00|\r\n");
  EXPECT_NE(html.find("<h2>Relat\xC3\xB3rio &lt;b&gt;&amp;</h2>"), std::string::npos);
  EXPECT_NE(html.find("&lt;script&gt;"), std::string::npos);
  EXPECT_EQ(html.find("<script>"), std::string::npos);
  EXPECT_NE(html.find("<td style=\"text-align:right\">1,00</td>"), std::string::npos);
}

TEST(PaginaHtml, MostraSubordinadasEEscondeColunaDeLarguraZero) {
  const std::string html = PaginaHtml("*C|A|5|E\n*C|OCULTA|0\n*C|B|5|C\nD|x|y|z|\nS|s1||s3|\n*L|100\n");
  EXPECT_NE(html.find("<tr><td style=\"text-align:left\">x</td><td style=\"text-align:center\">z</td></tr>"),
            std::string::npos);
  EXPECT_NE(html.find("<tr class=\"sub\"><td style=\"text-align:left\">s1</td>"), std::string::npos);
  EXPECT_EQ(html.find("OCULTA"), std::string::npos);
  EXPECT_EQ(html.find(">y<"), std::string::npos);
  EXPECT_NE(html.find("<hr>"), std::string::npos);
}

}  // namespace
