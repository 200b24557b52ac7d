/*
 * These tests list, kill and activate processes through CProcessos, using real child processes and
 * registered top-level windows. A child runs a renamed copy of sleep, so a test chooses the name
 * that the process list will show. Windows are tied to a process only by the id in their record,
 * so they can belong to a child or to an id with no process behind it. Both helpers undo their
 * setup on destruction, which keeps one test from affecting the next.
 */
#include "framework/CProcessos.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "win32/Janelas.h"
#include "win32/tests/PastaTemporaria.h"
#include "win32/tests/ProcessoFilho.h"

namespace {

// A top-level window for the life of the object.
class JanelaDeTeste {
public:
  // Registration and removal are paired by the handle, so copying is disabled: a second owner
  // would remove the same window twice.
  explicit JanelaDeTeste(const JanelaTopo& janela) : m_handle(RegistraJanelaTopo(janela)) {}
  JanelaDeTeste(const JanelaDeTeste&) = delete;
  JanelaDeTeste& operator=(const JanelaDeTeste&) = delete;
  ~JanelaDeTeste() { RemoveJanelaTopo(m_handle); }
  HWND Handle() const { return m_handle; }

private:
  HWND m_handle;
};

// A child running a copy of sleep named `nome`.
class FilhoNomeado {
public:
  // Initialisation follows the order of the members, not of this list: the folder must exist
  // before the copy is made, and the copy before the child starts. Destruction runs backwards, so
  // the child object goes before the folder holding its program. The argument 30 limits the child
  // to 30 seconds.
  explicit FilhoNomeado(const std::string& nome)
      : m_programa(Copia(m_pasta, nome)), m_filho({m_programa, "30"}) {}
  DWORD Id() const { return m_filho.Id(); }
  ProcessoFilho& Filho() { return m_filho; }

private:
  static std::string Copia(const PastaTemporaria& pasta, const std::string& nome) {
    const std::string destino = pasta.Raiz() + "/" + nome;
    std::filesystem::copy_file("/bin/sleep", destino);
    return destino;
  }
  PastaTemporaria m_pasta;
  std::string m_programa;
  ProcessoFilho m_filho;
};

// The index of the record with that id; -1 when none.
int IndiceDoId(const CProcessos& processos, DWORD id) {
  CProcessos::PROCESSO processo{};
  // Stops at the first index that GetProcesso refuses, so it relies on the records being
  // contiguous from 0.
  for (int i = 0; processos.GetProcesso(i, processo); ++i)
    if (processo.id == id) return i;
  return -1;
}

// An id used for windows without starting a process; the window tests also use the next value.
constexpr DWORD kOutroProcesso = 4'000'000'001u;

}  // namespace

TEST(CProcessos, ListaTemOFilhoEGetProcessoParaNoFimDaLista) {
  FilhoNomeado filho("Tesquel.exe");
  CProcessos processos;
  const int quantos = processos.Atualiza();

  const int indice = IndiceDoId(processos, filho.Id());
  ASSERT_GE(indice, 0);
  CProcessos::PROCESSO processo;
  // Filling the record with a non-zero byte makes a missing terminator show up in the string
  // comparison. The expected name is lower case and without its extension: "Tesquel.exe" becomes
  // "tesquel".
  std::memset(&processo, 'X', sizeof processo);
  ASSERT_TRUE(processos.GetProcesso(indice, processo));
  EXPECT_STREQ(processo.nome, "tesquel");

  // The count is one past the last valid index.
  EXPECT_FALSE(processos.GetProcesso(quantos, processo));
  EXPECT_FALSE(processos.GetProcesso(-1, processo));
}

TEST(CProcessos, TerminaPorNomeAcertaMaiusculasETiraDaLista) {
  FilhoNomeado filho("Brovant");
  CProcessos processos;
  processos.TerminaPorNome("BROVANT");  // the empty list is filled first

  EXPECT_EQ(filho.Filho().EsperaFim(), SIGKILL);
  // Atualiza is not called in between, so the record must have been removed by the termination
  // itself.
  EXPECT_EQ(IndiceDoId(processos, filho.Id()), -1);
}

TEST(CProcessos, TerminaForaDaListaNaoFazNada) {
  FilhoNomeado filho("Mirdosa");
  CProcessos processos;
  const int quantos = processos.Atualiza();
  processos.Termina(quantos);
  processos.Termina(-1);
  processos.TerminaPorNome("nenhum-programa-assim");

  EXPECT_GE(IndiceDoId(processos, filho.Id()), 0);
  CProcessos::PROCESSO ultimo{};
  // The last record is still at its old index, so none of the three calls shortened the list.
  EXPECT_TRUE(processos.GetProcesso(quantos - 1, ultimo));
}

TEST(CProcessos, SemJanelaAtivacaoFalha) {
  FilhoNomeado filho("Mirdosa");
  CProcessos processos;
  // The process exists and is found by name, but has no window; the next call fails earlier, on
  // the name.
  EXPECT_FALSE(processos.AtivaJanelaPorNome("Mirdosa"));
  EXPECT_FALSE(processos.AtivaJanelaPorNome("nenhum-programa-assim"));
  EXPECT_FALSE(processos.AtivaJanela(processos.Atualiza()));
}

TEST(CProcessos, JanelaEscondidaSemTituloOuComDonoNaoEAtivada) {
  constexpr DWORD procurado = kOutroProcesso + 1;
  // Must outlive the table below, which stores its handle as an owner. It belongs to the other
  // process, so it is no candidate itself.
  JanelaDeTeste dona({.processo = kOutroProcesso, .titulo = "Dona"});
  const struct {
    const char* caso;
    JanelaTopo janela;
  } casos[] = {
      {"escondida", {.processo = procurado, .titulo = "Tesquel", .visivel = false}},
      {"sem titulo", {.processo = procurado, .titulo = ""}},
      {"com dono", {.processo = procurado, .titulo = "Tesquel", .dono = dona.Handle()}},
      {"de outro processo", {.processo = kOutroProcesso, .titulo = "Tesquel"}},
  };
  std::vector<std::unique_ptr<JanelaDeTeste>> todas;
  for (const auto& caso : casos) {
    JanelaDeTeste janela(caso.janela);
    EXPECT_FALSE(CProcessos().AtivaJanelaProcesso(procurado)) << caso.caso;
    // The window just tried is registered again and kept, so each later row is tested beside the
    // earlier ones and the final check sees all four. The pointers are needed because the class
    // cannot be copied.
    todas.push_back(std::make_unique<JanelaDeTeste>(caso.janela));
  }
  EXPECT_FALSE(CProcessos().AtivaJanelaProcesso(procurado)) << "todas juntas";
  EXPECT_NE(GetForegroundWindow(), dona.Handle());
}

TEST(CProcessos, AtivaAPrimeiraJanelaValidaRestaurandoMinimizada) {
  FilhoNomeado filho("Tesquel");
  // The hidden window is registered first and the minimised one second: the search must pass over
  // the former, take the latter and stop before the third.
  JanelaDeTeste escondida({.processo = filho.Id(), .titulo = "Oculta", .visivel = false});
  JanelaDeTeste principal({.processo = filho.Id(), .titulo = "Tesquel", .minimizada = true});
  JanelaDeTeste segunda({.processo = filho.Id(), .titulo = "Outra"});

  CProcessos processos;
  ASSERT_TRUE(processos.AtivaJanelaPorNome("tesquel"));
  EXPECT_FALSE(IsIconic(principal.Handle()));
  EXPECT_EQ(GetForegroundWindow(), principal.Handle());
  EXPECT_EQ(GetActiveWindow(), principal.Handle());
  EXPECT_EQ(GetFocus(), principal.Handle());
  EXPECT_FALSE(IsWindowVisible(escondida.Handle()));
}
