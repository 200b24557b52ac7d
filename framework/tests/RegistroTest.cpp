/*
 * Checks the functions that read Travessol folders from the registry, which come in three shapes:
 * filling a char buffer, filling a CString and reporting success or failure, or returning a
 * CString. The tests build a TemporaryRegistry first, write values through Grava where they need
 * some, then read them back. A stored folder comes back with one closing backslash whether or not
 * it was stored with it, and a folder that cannot be read comes back empty. Targets start out
 * filled with junk in many checks, so that an empty result proves the reader cleared them.
 */
#include "framework/Registro.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/CChaveRegistro.h"
#include "win32/Arquivos.h"
#include "win32/TemporaryRegistry.h"

namespace {

constexpr char kBase[] = "SOFTWARE\\Travessol";
constexpr LONG kOk = ERROR_SUCCESS;

// A failed ASSERT_EQ leaves only this helper: the test is marked as failed, but its remaining
// lines still run.
void Grava(const char* subchave, const char* nome, const char* valor) {
  ASSERT_EQ(CChaveRegistro::GravaStringEm(HKEY_LOCAL_MACHINE, subchave, nome, valor), kOk);
}

// A buffer filled with a marker, so that "emptied first" shows.
struct Buffer {
  Buffer() { std::memset(texto, 'X', sizeof texto); }
  char texto[MAX_PATH];
};

TEST(Registro, PastasComBarraFinalOuVazias) {
  const struct {
    const char* gravado;  // null: value missing
    int resultado;
    const char* esperado;
  } casos[] = {
      {"C:\\App\\Rel", 0, "C:\\App\\Rel\\"},
      {"C:\\App\\Rel\\", 0, "C:\\App\\Rel\\"},
      {"", 0, ""},
      {nullptr, ERRO_PASTA_NAO_REGISTRADA, ""},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.gravado ? caso.gravado : "(sem valor)");
    // Built anew for each row, so the row with a null value relies on finding nothing left by the
    // rows before it.
    TemporaryRegistry registro;
    for (const char* nome : {"Mensagens", "Relatorios", "Ajuda", "Cadastros", "Imagens"})
      if (caso.gravado) Grava(kBase, nome, caso.gravado);

    using LeBuffer = int (*)(char*);
    for (LeBuffer le : {GetDiretorioMensagens, GetDiretorioRelatorios, GetDiretorioAjuda}) {
      Buffer buffer;
      EXPECT_EQ(le(buffer.texto), caso.resultado);
      EXPECT_STREQ(buffer.texto, caso.esperado);
    }
    using LeCString = int (*)(CString&);
    for (LeCString le : {LePathMensagens, LePathRelatorios, LePathAjuda, LePathCadastros}) {
      // The junk text must be gone after a failure too: the null row expects both the error code
      // and an empty string.
      CString pasta("lixo");
      EXPECT_EQ(le(pasta), caso.resultado);
      EXPECT_EQ(pasta, caso.esperado);
    }
    using LeTexto = CString (*)();
    for (LeTexto le : {GetDiretorioCadastros, GetPathMensagens, GetPathRelatorios, GetPathAjuda, GetPathCadastros,
                       GetPathImagens})
      EXPECT_EQ(le(), caso.esperado);
  }
}

// Each value holds its own name as the folder, so a reader that opened a neighbour's value would
// return the wrong text.
TEST(Registro, CadaLeitorLeSeuValor) {
  TemporaryRegistry registro;
  const struct {
    const char* nome;
    CString (*le)();
  } casos[] = {{"Mensagens", GetPathMensagens},   {"Relatorios", GetPathRelatorios}, {"Ajuda", GetPathAjuda},
               {"Cadastros", GetPathCadastros},   {"Imagens", GetPathImagens}};
  // All five values are in place before the first read; with one at a time, a reader of the wrong
  // value would find nothing instead of a wrong folder.
  for (const auto& caso : casos) Grava(kBase, caso.nome, (std::string("C:\\") + caso.nome).c_str());
  for (const auto& caso : casos) EXPECT_EQ(caso.le(), (std::string("C:\\") + caso.nome + "\\").c_str());
  EXPECT_EQ(GetPastaBase("Imagens"), "C:\\Imagens\\");
  // No value of this name was written, and the reader that returns a CString can report that only
  // as an empty string.
  EXPECT_EQ(GetPastaBase("Outra"), "");
}

// Nothing is written to the registry here, so even the base key is absent and each shape of reader
// must fail in its own way: error code, FALSE or empty string.
TEST(Registro, SemChaveTravessolTudoFalha) {
  TemporaryRegistry registro;
  Buffer buffer;
  EXPECT_EQ(GetDiretorioRelatorios(buffer.texto), ERRO_PASTA_NAO_REGISTRADA);
  EXPECT_STREQ(buffer.texto, "");
  EXPECT_EQ(GetPathRelatorios(), "");
  CString pasta("lixo");
  EXPECT_EQ(LePathIndice(pasta), ERRO_PASTA_NAO_REGISTRADA);
  EXPECT_EQ(pasta, "");
  EXPECT_EQ(LePathProduto("ZR", pasta), ERRO_PASTA_NAO_REGISTRADA);
  EXPECT_EQ(GetPathModulo(4), "");
  EXPECT_FALSE(LePathEmpresa("ZR", "001", pasta));
  EXPECT_EQ(GetPathEmpresa(4, "001"), "");
}

TEST(Registro, PastaLongaDemaisParaOBufferFalhaSemEscreverAlem) {
  // A folder of 260 chars or more would overrun the caller's MAX_PATH buffer.
  TemporaryRegistry registro;
  // 3 + 300 = 303 characters, more than a buffer of MAX_PATH (260) can hold.
  const std::string longa = "C:\\" + std::string(300, 'a');
  Grava(kBase, "Relatorios", longa.c_str());
  Grava("SOFTWARE\\Travessol\\Sarvo Empresarial", "Path", longa.c_str());
  // The eight bytes beyond MAX_PATH are a guard: the reader may assume MAX_PATH bytes only, so the
  // marker at index MAX_PATH must survive.
  char buffer[MAX_PATH + 8];
  std::memset(buffer, 'X', sizeof buffer);
  EXPECT_EQ(GetDiretorioRelatorios(buffer), ERRO_PASTA_NAO_REGISTRADA);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(buffer[MAX_PATH], 'X');
  EXPECT_EQ(LePathModulo("PQ", buffer), ERRO_PASTA_NAO_REGISTRADA);
  EXPECT_EQ(buffer[0], '\0');
  // The same value is still readable through the CString shape, which has no fixed size: all 303
  // characters and the added backslash.
  EXPECT_EQ(GetPathRelatorios(), (longa + "\\").c_str());
}

TEST(Registro, PastaDoProdutoPeloCodigo) {
  TemporaryRegistry registro;
  Grava("SOFTWARE\\Travessol\\Sarvo Financeiro", "Path", "C:\\Sarvo\\Financeiro");
  // Stored with its backslash, unlike the folder above, to show that product folders do not get a
  // second one either.
  Grava("SOFTWARE\\Travessol\\Sarvo Empresarial", "Path", "C:\\Sarvo\\");
  const struct {
    const char* codigo;
    int resultado;
    const char* esperado;
  } casos[] = {
      {"zr", 0, "C:\\Sarvo\\Financeiro\\"},
      {"ZR", 0, "C:\\Sarvo\\Financeiro\\"},
      {"PQ", 0, "C:\\Sarvo\\"},
      {"YH", ERRO_PASTA_NAO_REGISTRADA, ""},  // known product, not installed
      {"XX", ERRO_PASTA_NAO_REGISTRADA, ""},
      {"", ERRO_PASTA_NAO_REGISTRADA, ""},  // rows without a product
      {nullptr, ERRO_PASTA_NAO_REGISTRADA, ""},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.codigo ? caso.codigo : "null");
    // Both shapes run on the same row, so that the CString and the buffer reader cannot drift
    // apart in codes, letter case or the handling of null.
    CString pasta("lixo");
    EXPECT_EQ(LePathProduto(caso.codigo, pasta), caso.resultado);
    EXPECT_EQ(pasta, caso.esperado);
    Buffer buffer;
    EXPECT_EQ(LePathModulo(caso.codigo, buffer.texto), caso.resultado);
    EXPECT_STREQ(buffer.texto, caso.esperado);
  }
  // Products can also be asked for by number: 4 gives the folder that ZR gave above and 1 the
  // folder of PQ, while 2 has no folder registered here.
  EXPECT_EQ(GetPathModulo(4), "C:\\Sarvo\\Financeiro\\");
  EXPECT_EQ(GetPathModulo(1), "C:\\Sarvo\\");
  EXPECT_EQ(GetPathModulo(2), "");
}

TEST(Registro, ProdutoSemNomeNaoLeAChaveBase) {
  // A row without a product would otherwise read "Path" of the base key itself.
  TemporaryRegistry registro;
  Grava(kBase, "Path", "C:\\Errado");
  EXPECT_EQ(GetPathModulo(8), "");
  EXPECT_EQ(GetPathModulo(0), "");
  CString pasta;
  EXPECT_EQ(LePathProduto("", pasta), ERRO_PASTA_NAO_REGISTRADA);
}

TEST(Registro, PastaDoIndice) {
  TemporaryRegistry registro;
  CString pasta("lixo");
  // Creates the product key with another value in it, so the next read fails for want of QVIndice
  // and not for want of the key.
  Grava("SOFTWARE\\Travessol\\Sarvo Empresarial", "Path", "C:\\Sarvo");
  EXPECT_EQ(LePathIndice(pasta), ERRO_PASTA_NAO_REGISTRADA);  // key without the value
  EXPECT_EQ(pasta, "");
  // An empty index folder counts as not registered, whereas the message, report and help folders
  // in the first test return 0 for an empty value.
  Grava("SOFTWARE\\Travessol\\Sarvo Empresarial", "QVIndice", "");
  EXPECT_EQ(LePathIndice(pasta), ERRO_PASTA_NAO_REGISTRADA);  // empty value
  Grava("SOFTWARE\\Travessol\\Sarvo Empresarial", "QVIndice", "D:\\Indice");
  EXPECT_EQ(LePathIndice(pasta), 0);
  EXPECT_EQ(pasta, "D:\\Indice\\");
  EXPECT_EQ(GetPathIndice(), "D:\\Indice\\");
}

TEST(Registro, PastasDaEmpresa) {
  TemporaryRegistry registro;
  // Each company has a subkey named by its code, and the value name inside it is either a product
  // code or a plain name such as Anexos.
  Grava("SOFTWARE\\Travessol\\Empresas\\001", "ZR", "C:\\Dados\\001\\ZR");
  Grava("SOFTWARE\\Travessol\\Empresas\\001", "Anexos", "C:\\Dados\\001\\Anexos\\");
  CString pasta;
  EXPECT_TRUE(LePathEmpresa("ZR", "001", pasta));
  EXPECT_EQ(pasta, "C:\\Dados\\001\\ZR\\");
  EXPECT_TRUE(LePathEmpresa("Anexos", "001", pasta));
  EXPECT_EQ(pasta, "C:\\Dados\\001\\Anexos\\");
  // The variable still holds the Anexos folder from the read above, so the empty string checked
  // next shows that a failed read clears it.
  EXPECT_FALSE(LePathEmpresa("YH", "001", pasta));
  EXPECT_EQ(pasta, "");
  EXPECT_FALSE(LePathEmpresa("ZR", "002", pasta));
  // Number 4 leads to the value named ZR, the same pairing as for the product folders.
  EXPECT_EQ(GetPathEmpresa(4, "001"), "C:\\Dados\\001\\ZR\\");
  EXPECT_EQ(GetPathEmpresa(2, "001"), "");
  EXPECT_EQ(GetPathEmpresa(4, "002"), "");
}

}  // namespace
