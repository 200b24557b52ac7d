/*
 * Checks functions that split, join and edit Windows paths as plain text, each against a table of
 * inputs and expected results. Confere runs the tables of the one-argument functions that return a
 * CString; the others loop over their own. The folder part keeps its final backslash, so NomePasta
 * and NomeArquivo of one path join back into it without a separator. Null input is valid
 * throughout and counts as missing text, not as an error.
 */
#include "framework/Caminhos.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

namespace {

struct Caso {
  const char* entrada;
  const char* esperado;
};

// The trace replaces a null input by the word "null", because building a std::string from a null
// pointer is undefined. The function under test still receives the null itself.
void Confere(const char* funcao, const std::function<CString(const char*)>& f, std::initializer_list<Caso> casos) {
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::string(funcao) + "(" + (caso.entrada ? caso.entrada : "null") + ")");
    EXPECT_EQ(f(caso.entrada), caso.esperado);
  }
}

// One backslash on each side of the join folds into one, but a second leading backslash of the
// right part survives. Empty and null differ on the right: "C:\a" with "" gains a final backslash,
// with null it stays "C:\a". An empty left part adds no separator, so a relative name stays
// relative.
TEST(Caminhos, ConcatenaPathComUmaSoBarra) {
  const struct {
    const char* primeiro;
    const char* segundo;
    const char* esperado;
  } casos[] = {
      {"C:\\a\\", "\\b", "C:\\a\\b"}, {"C:\\a", "b", "C:\\a\\b"},   {"C:\\a\\", "b", "C:\\a\\b"},
      {"C:\\a", "\\b", "C:\\a\\b"},   {"C:\\a", "", "C:\\a\\"},     {"C:\\a\\", "", "C:\\a\\"},
      {"", "b", "b"},                 {"", "\\b", "\\b"},           {nullptr, "b", "b"},
      {"C:\\a", nullptr, "C:\\a"},    {nullptr, nullptr, ""},       {"", "", ""},
      {"C:\\a\\", "\\\\b", "C:\\a\\\\b"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::string(caso.primeiro ? caso.primeiro : "null") + " + " + (caso.segundo ? caso.segundo : "null"));
    EXPECT_EQ(ConcatenaPath(caso.primeiro, caso.segundo), caso.esperado);
  }
}

// The extension is searched for after the last backslash, so the dot in "C:\a.b\c" does not count.
// The last dot decides: "arq.tar.gz" splits into "arq.tar" and "gz". A name that starts with its
// sole dot, such as ".cfg", has an empty name part.
TEST(Caminhos, PastaNomeEExtensao) {
  Confere("NomePasta", NomePasta,
          {{"C:\\x\\rel.txt", "C:\\x\\"}, {"C:\\x\\", "C:\\x\\"}, {"rel.txt", ""}, {"", ""}, {nullptr, ""}});
  Confere("NomeArquivo", NomeArquivo,
          {{"C:\\x\\rel.txt", "rel.txt"}, {"C:\\x\\", ""}, {"rel.txt", "rel.txt"}, {nullptr, ""}});
  Confere("ExtensaoArquivo", ExtensaoArquivo,
          {{"C:\\x\\rel.txt", "txt"},
           {"C:\\a.b\\c", ""},
           {"C:\\a.b\\c.d", "d"},
           {"arq.tar.gz", "gz"},
           {"arq.", ""},
           {"sem", ""},
           {nullptr, ""}});
  Confere("NomeArquivoSemExtensao", NomeArquivoSemExtensao,
          {{"C:\\x\\rel.txt", "rel"},
           {"C:\\x\\.cfg", ""},
           {"C:\\x\\.a.cfg", ".a"},
           {"C:\\x\\rel", "rel"},
           {"C:\\a.b\\c", "c"},
           {"arq.tar.gz", "arq.tar"},
           {nullptr, ""}});
}

TEST(Caminhos, TemExtensao) {
  const struct {
    const char* caminho;
    bool tem;
  } casos[] = {{"C:\\x\\rel.txt", true}, {"C:\\a.b\\c", false}, {"rel", false}, {"", false}, {nullptr, false}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caminho ? caso.caminho : "null");
    EXPECT_EQ(TemExtensao(caso.caminho), caso.tem);
  }
}

// The new extension may come with or without its dot and the result has one dot either way. A path
// that ends in a backslash has no file name to extend and comes back unchanged. A null extension
// empties the whole result; it does not mean "remove the extension".
TEST(Caminhos, TrocaExtensao) {
  const struct {
    const char* caminho;
    const char* extensao;
    const char* esperado;
  } casos[] = {
      {"C:\\x\\rel.tmp", "htm", "C:\\x\\rel.htm"}, {"C:\\x\\rel.tmp", ".htm", "C:\\x\\rel.htm"},
      {"C:\\x\\rel", "htm", "C:\\x\\rel.htm"},     {"C:\\a.b\\c", "txt", "C:\\a.b\\c.txt"},
      {"C:\\x\\", "txt", "C:\\x\\"},               {"", "txt", ""},
      {nullptr, "txt", ""},                        {"C:\\x\\rel.tmp", nullptr, ""},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::string(caso.caminho ? caso.caminho : "null") + " / " + (caso.extensao ? caso.extensao : "null"));
    EXPECT_EQ(TrocaExtensao(caso.caminho, caso.extensao), caso.esperado);
  }
}

// The root keeps its backslash when the path has one: "C:\App\Rel" gives the drive with it,
// "C:rel.txt" gives just "C:". A network path is cut after the server name, before the share. A
// single leading backslash names no drive or server, so its root is empty.
TEST(Caminhos, RaizPath) {
  Confere("RaizPath", RaizPath,
          {{"C:\\App\\Rel", "C:\\"},
           {"C:", "C:"},
           {"C:rel.txt", "C:"},
           {"\\\\servidor\\pasta\\arq", "\\\\servidor\\"},
           {"\\\\servidor", "\\\\servidor"},
           {"\\App\\Rel", ""},
           {"rel.txt", ""},
           {"", ""},
           {nullptr, ""}});
}

}  // namespace
