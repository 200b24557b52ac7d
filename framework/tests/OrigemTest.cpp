/*
 * Checks the origin word, which packs a key and a module code, through the description made from
 * it, the program chosen for the module and a real start of that program. Palavra builds the word,
 * and the month and year travel beside it as a separate value. The start tests install a helper
 * program in a private registry and drive root, let the code under test launch it, and compare the
 * arguments it wrote to a file.
 */
#include "framework/Origem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/CChaveRegistro.h"
#include "framework/ChaveOrigem.h"
#include "framework/Datas.h"
#include "framework/Produtos.h"
#include "framework/Registro.h"
#include "win32/MessageBox.h"
#include "win32/TemporaryRegistry.h"
#include "win32/tests/PastaTemporaria.h"

namespace {

// Goes through MontaOrigem so that the tests do not repeat the layout of the word.
DWORD Palavra(DWORD chave, BYTE modulo) {
  REG_ORIGEM origem{};
  MontaOrigem(&origem, chave, modulo, 0);
  return origem.palavra;
}

const WORD kMarco2024 = MontaMesAno(3, 2024);

}  // namespace

TEST(Origem, DescricaoPorCodigoDeModulo) {
  // Codes 21 and 22 begin with "Origem:" and code 24 leaves out the month and year. A code without
  // a name still gives a description, with two blanks after "Módulo". The key 16777215 is the
  // largest of 24 bits, which leaves 8 bits of the DWORD for the module.
  const struct {
    BYTE modulo;
    DWORD chave;
    const char* texto;
  } casos[] = {
      {8, 15, "Módulo Financeiro - Tesouraria - Mês/Ano: 03/24 - Chave: 15"},
      {1, 1, "Módulo Financeiro - Provisão de variação Cambial - Mês/Ano: 03/24 - Chave: 1"},
      {9, 2, "Módulo JX Fiscal - Saídas - Mês/Ano: 03/24 - Chave: 2"},
      {21, 3, "Origem: Importação - Mês/Ano: 03/24 - Chave: 3"},
      {22, 4, "Origem: Lote - Mês/Ano: 03/24 - Chave: 4"},
      {24, 5, "Módulo Conciliação - Chave: 5"},
      {32, 6, "Módulo  - Mês/Ano: 03/24 - Chave: 6"},
      {37, 7, "Módulo  - Mês/Ano: 03/24 - Chave: 7"},
      {51, 16777215, "Módulo Produção - Ordem de Produção - Mês/Ano: 03/24 - Chave: 16777215"},
      {0, 8, "Módulo  - Mês/Ano: 03/24 - Chave: 8"},
      {52, 9, "Módulo  - Mês/Ano: 03/24 - Chave: 9"},
      {255, 10, "Módulo  - Mês/Ano: 03/24 - Chave: 10"},
  };
  for (const auto& caso : casos)
    EXPECT_STREQ(GetDescricaoOrigem(Palavra(caso.chave, caso.modulo), kMarco2024), caso.texto)
        << int{caso.modulo};
}

// The accented literals in the table above depend on the encoding the compiler uses for them; the
// escapes here pin the exact bytes, one for each accented letter.
TEST(Origem, DescricaoEmBytesDaPaginaDoWindows) {
  EXPECT_STREQ(GetDescricaoOrigem(Palavra(15, 8), kMarco2024),
               "M\xF3" "dulo Financeiro - Tesouraria - M\xEAs/Ano: 03/24 - Chave: 15");
  EXPECT_STREQ(GetDescricaoOrigem(Palavra(1, 28), kMarco2024),
               "M\xF3" "dulo Folha - F\xE9rias - M\xEAs/Ano: 03/24 - Chave: 1");
}

TEST(Origem, ProgramaPorCodigoDeModulo) {
  // linha is the row of the product that owns the program, and %s is the place of the document
  // key. Where several codes share a program, as 31 and 33 do, an extra argument such as -M31 can
  // tell them apart.
  const struct {
    DWORD modulo;
    int linha;
    const char* chaves;
  } casos[] = {
      {4, 4, "-P%s"},          {6, 4, "-P%s"},          {8, 4, "-P%s"},
      {14, 4, "-P%s"},         {15, 4, "-P%s"},         {5, 5, "-T2 -P%s"},
      {23, 5, "-P%s"},         {7, 3, "-P%s"},          {18, 7, "-P%s"},
      {19, 7, "-P%s"},         {20, 7, "-P%s"},         {26, 16, "-P%s"},
      {27, 16, "-P%s"},        {28, 16, "-P%s"},        {29, 16, "-P%s"},
      {50, 16, "-P%s"},        {31, 9, "-P%s -M31"},    {33, 9, "-P%s -M33"},
      {34, 9, "-P%s -M34"},    {35, 9, "-P%s -M35"},    {36, 9, "-P%s -M36"},
      {38, 9, "-P%s -M38"},    {44, 20, "-T\"AP\" -P%s"}, {48, 20, "-T\"NF\" -P%s"},
      {49, 20, "-P%s"},        {51, 20, "-P%s"},
  };
  std::set<DWORD> comPrograma;
  for (const auto& caso : casos) {
    int linha = 0;
    CString programa, chaves;
    GetProgramaOrigem(caso.modulo, linha, programa, chaves);
    EXPECT_EQ(linha, caso.linha) << caso.modulo;
    EXPECT_STREQ(chaves, caso.chaves) << caso.modulo;
    EXPECT_FALSE(programa.IsEmpty()) << caso.modulo;
    EXPECT_TRUE(TemProgramaOrigem(Palavra(99, static_cast<BYTE>(caso.modulo)))) << caso.modulo;
    comPrograma.insert(caso.modulo);
  }
  // Goes through the remaining values a byte can hold. For these the outputs must stay as the
  // caller left them, which the values -7 and "antes" make visible.
  for (DWORD modulo = 0; modulo < 256; ++modulo) {
    if (comPrograma.count(modulo)) continue;
    int linha = -7;
    CString programa("antes"), chaves("antes");
    GetProgramaOrigem(modulo, linha, programa, chaves);
    EXPECT_EQ(linha, -7) << modulo;
    EXPECT_STREQ(programa, "antes") << modulo;
    EXPECT_STREQ(chaves, "antes") << modulo;
    EXPECT_FALSE(TemProgramaOrigem(Palavra(99, static_cast<BYTE>(modulo)))) << modulo;
  }
}

TEST(Origem, ModulosQueDividemUmPrograma) {
  const auto Programa = [](DWORD modulo) {
    int linha = 0;
    CString programa, chaves;
    GetProgramaOrigem(modulo, linha, programa, chaves);
    return std::string(programa);
  };
  const std::vector<std::vector<DWORD>> grupos = {
      {26, 27, 28, 29}, {31, 33, 34, 35, 36, 38}, {44, 48}};
  for (const auto& grupo : grupos)
    for (DWORD modulo : grupo) EXPECT_EQ(Programa(modulo), Programa(grupo.front())) << modulo;

  const std::vector<DWORD> distintos = {4, 6, 8, 14, 15, 18, 19, 20, 49, 51};
  // A set drops repeated names, so equal sizes mean that no two of these modules share a program.
  std::set<std::string> nomes;
  for (DWORD modulo : distintos) nomes.insert(Programa(modulo));
  EXPECT_EQ(nomes.size(), distintos.size());
}

// The origin program installed under the product's folder of a private
// registry and drive root, writing its arguments into a file.
class ExecucaoOrigem : public ::testing::Test {
protected:
  // Makes the program of this module findable: the registry gives the product's Path, and the
  // helper is copied there under the expected name. Module 31 belongs to row 9, code YK, so Path
  // is C:\Sarvo\YK and the copy goes to c/Sarvo/YK under the drive root. The module must have a
  // program, since otherwise linha stays 0.
  void Instala(DWORD modulo) {
    int linha = 0;
    CString programa, chaves;
    GetProgramaOrigem(modulo, linha, programa, chaves);
    const std::string pasta = "Sarvo\\" + std::string(GetCodigoProduto(linha));
    ASSERT_EQ(CChaveRegistro::GravaStringEm(HKEY_LOCAL_MACHINE,
                                            (CHAVE_TRAVESSOL + std::string(GetNomeProduto(linha))).c_str(),
                                            "Path", ("C:\\" + pasta).c_str()),
              ERROR_SUCCESS);
    const std::string destino = m_raiz.Raiz() + "/c/Sarvo/" + std::string(GetCodigoProduto(linha));
    std::filesystem::create_directories(destino);
    std::filesystem::copy_file(PROGRAMA_ORIGEM, destino + "/" + std::string(programa),
                               std::filesystem::copy_options::overwrite_existing);
  }

  // The arguments after the program name; empty when it did not run.
  std::vector<std::string> ArgumentosRecebidos() const {
    // The program runs as a process of its own, so its file is awaited for up to 5 seconds, 200
    // waits of 25 ms.
    for (int espera = 0; espera < 200 && !std::filesystem::exists(m_saida); ++espera)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::ifstream arquivo(m_saida, std::ios::binary);
    std::vector<std::string> linhas;
    for (std::string linha; std::getline(arquivo, linha);) linhas.push_back(linha);
    // The first line is the program name.
    if (!linhas.empty()) linhas.erase(linhas.begin());
    return linhas;
  }

  // The order of these members matters: m_saida is built from m_raiz, and m_variavel from m_saida.
  // The variable must be set before a program starts, because the child receives its environment
  // at that moment.
  TemporaryRegistry m_registro;
  PastaTemporaria m_raiz;
  std::string m_saida = m_raiz.Raiz() + "/argumentos.txt";
  VariavelAmbiente m_variavel{"TRAVESSOL_ARGUMENTOS_ORIGEM", m_saida.c_str()};
  RoteiroMensagens m_mensagens;
};

TEST_F(ExecucaoOrigem, ProgramaRecebeEmpresaUsuarioSessaoEChaves) {
  // Company, user and session come first, then the module's own arguments. The key 15 of March
  // 2024 is written 0324-000015. Quotes that belong to the command line vanish, so -T"AP" arrives
  // as -TAP, but those inside the company name must survive, as must its final backslash, which
  // could otherwise escape a closing quote. The session 4000000000 is beyond a signed 32-bit
  // number.
  const struct {
    BYTE modulo;
    const char* empresa;
    WORD usuario;
    DWORD sessao;
    std::vector<std::string> argumentos;
  } casos[] = {
      {31, "EMP", 7, 12, {"-EEMP", "-U7", "-L12", "-P0324-000015", "-M31"}},
      {44, "Comércio \"Central\" C:\\ Ltda\\", 65535, 4000000000u,
       {"-EComércio \"Central\" C:\\ Ltda\\", "-U65535", "-L4000000000", "-TAP", "-P0324-000015"}},
      {5, "", 0, 0, {"-E", "-U0", "-L0", "-T2", "-P0324-000015"}},
  };
  for (const auto& caso : casos) {
    Instala(caso.modulo);
    // Without this the wait would find the file of the previous case at once and compare old
    // arguments.
    std::filesystem::remove(m_saida);
    ExecutaProgramaOrigem(caso.empresa, caso.usuario, caso.sessao, Palavra(15, caso.modulo), kMarco2024);
    EXPECT_EQ(ArgumentosRecebidos(), caso.argumentos) << int{caso.modulo};
  }
  EXPECT_TRUE(m_mensagens.Mostradas().empty());
}

TEST_F(ExecucaoOrigem, CodigoSemProgramaNaoIniciaNada) {
  // Module 31 is installed but code 32, which has no program, is asked for. The pause gives a
  // program started by mistake time to write its file before its absence is checked.
  Instala(31);
  ExecutaProgramaOrigem("EMP", 7, 12, Palavra(15, 32), kMarco2024);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(std::filesystem::exists(m_saida));
  EXPECT_TRUE(m_mensagens.Mostradas().empty());
}
