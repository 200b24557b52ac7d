/*
 * Loads layout files from a temporary folder through CarregaLeiaute and checks both sides of what
 * it accepts: unfit files must give ERRO_ARQUIVO_LEIAUTE and an exact event text, while a file at
 * the field limit must load with no event. The fixture points TRAVESSOL_LEIAUTES at the folder and
 * records the event log. A test puts its file at the fixture's path first, then loads it, then
 * reads the recorded events.
 */
#include "brastiel/Leiaute.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "win32/EventLog.h"
#include "win32/tests/PastaTemporaria.h"

namespace {

class LeiauteDaPasta : public ::testing::Test {
 protected:
  LeiauteDaPasta() { std::filesystem::create_directories(Pasta()); }

  std::string Pasta() const { return pasta_.Raiz() + "/leiautes"; }
  std::string Caminho() const { return Pasta() + "/TST.lay"; }

  // The texts of the event log entries of the layout builder.
  std::vector<std::string> Eventos() const {
    std::vector<std::string> textos;
    for (const EntradaEvento& entrada : eventos_.Entradas()) {
      EXPECT_EQ(entrada.fonte, "Brastiel");
      EXPECT_EQ(entrada.tipo, EVENTLOG_ERROR_TYPE);
      EXPECT_EQ(entrada.idEvento, static_cast<DWORD>(ERRO_ARQUIVO_LEIAUTE));
      textos.insert(textos.end(), entrada.textos.begin(), entrada.textos.end());
    }
    return textos;
  }

  static std::string Campos(int quantos) {
    std::string texto = "titulo=Muitos\n";
    for (int campo = 1; campo <= quantos; ++campo) texto += "campo=" + std::to_string(campo) + "|c|1|E\n";
    return texto;
  }

  // Members are initialised in this order, and leiautes_ calls Pasta(), which reads pasta_: the
  // folder must stay declared before the variable.
  PastaTemporaria pasta_;
  VariavelAmbiente leiautes_{"TRAVESSOL_LEIAUTES", Pasta().c_str()};
  GravadorEventos eventos_;
};

// A FIFO held the request until someone wrote to it, a link to /dev/zero
// grew the server without end, a folder gave a layout of no columns and a
// bad line a bare E_FAIL: each is now refused with the file, the line and
// the reason in the event log.
TEST_F(LeiauteDaPasta, ArquivoQueNaoServeERecusadoComOMotivo) {
  const struct {
    const char* caso;
    std::function<void(const std::string&)> prepara;
    std::string mensagem;  // after "Leiaute recusado: <path>"
  } casos[] = {
      {"FIFO", [](const std::string& c) { ASSERT_EQ(::mkfifo(c.c_str(), 0600), 0); }, ": não é um arquivo comum"},
      {"link para /dev/zero", [](const std::string& c) { std::filesystem::create_symlink("/dev/zero", c); },
       ": não é um arquivo comum"},
      {"pasta", [](const std::string& c) { std::filesystem::create_directory(c); }, ": é uma pasta, não um arquivo"},
      {"grande demais",
       [](const std::string& c) {
         std::ofstream(c, std::ios::binary) << std::string(TAMANHO_MAXIMO_ARQUIVO_LEIAUTE + 1, '#');
       },
       ": tem mais de 1048576 bytes"},
      {"campos demais", [](const std::string& c) { std::ofstream(c, std::ios::binary) << Campos(2001); },
       ", linha 2002: mais de 2000 campos"},
      {"UTF-8 com BOM",
       [](const std::string& c) { std::ofstream(c, std::ios::binary) << "\xEF\xBB\xBFtitulo=Relat\xC3\xB3rio\n"; },
       ", linha 1: o arquivo está em UTF-8 (começa pela marca EF BB BF); grave o leiaute em Windows-1252"},
      {"campo repetido",
       [](const std::string& c) { std::ofstream(c, std::ios::binary) << "campo=7|a|1|E\r\ncampo=7|b|1|D\r\n"; },
       ", linha 2: o campo 7 já foi escolhido"},
      {"alinhamento errado", [](const std::string& c) { std::ofstream(c, std::ios::binary) << "\ncampo=7|a|1|X\n"; },
       ", linha 2: campo inválido: o formato é número|título|largura|E, C ou D, e |T para totalizar"},
      {"chave desconhecida", [](const std::string& c) { std::ofstream(c, std::ios::binary) << "colunas=3\n"; },
       ", linha 1: chave desconhecida (titulo, periodo, filtros ou campo)"},
  };
  for (const auto& caso : casos) {
    // Every case uses the same path. A leftover would make mkfifo or create_symlink fail, or send
    // a later write into the FIFO or through the link; remove_all takes away the link itself, not
    // its target.
    std::filesystem::remove_all(Caminho());
    caso.prepara(Caminho());
    // The load runs on its own thread so that a stuck one can be timed. Without launch::async the
    // call might be deferred, and wait_for would then never report ready.
    std::future<HRESULT> resultado = std::async(std::launch::async, [] {
      Leiaute leiaute;
      return CarregaLeiaute("ZR", "TST", "", leiaute);
    });
    // A timeout can't just be abandoned: get() below, and the destructor of a future from async,
    // both wait for the thread to end.
    if (resultado.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
      // A reader waiting on the FIFO: a writer that closes at once sets it free.
      ::close(::open(Caminho().c_str(), O_WRONLY | O_NONBLOCK));
      ADD_FAILURE() << caso.caso << ": the layout's reading did not return";
    }
    EXPECT_EQ(resultado.get(), ERRO_ARQUIVO_LEIAUTE) << caso.caso;
    const std::vector<std::string> textos = Eventos();
    ASSERT_FALSE(textos.empty()) << caso.caso;
    // The recorder lives through all the cases, so the last text is the one compared.
    EXPECT_EQ(textos.back(), "Leiaute recusado: " + Caminho() + caso.mensagem) << caso.caso;
  }
}

// The accepted side of the field limit: exactly the maximum loads whole, where the table above has
// 2001 refused.
TEST_F(LeiauteDaPasta, LimitesFicamLongeDeUmLeiauteReal) {
  std::ofstream(Caminho(), std::ios::binary) << Campos(static_cast<int>(MAXIMO_CAMPOS_LEIAUTE));
  Leiaute leiaute;
  ASSERT_EQ(CarregaLeiaute("ZR", "TST", "", leiaute), S_OK);
  EXPECT_EQ(leiaute.campos.size(), MAXIMO_CAMPOS_LEIAUTE);
  EXPECT_TRUE(Eventos().empty());
}

}  // namespace
