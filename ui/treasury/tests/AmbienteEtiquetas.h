// Test set-up of the address labels: the dialog environment plus the layout
// program stand-in installed in the base product's folder ("C:\Apps\PQ"),
// its label layouts, a reports folder for its transcripts, and registers
// of the company written with own codes (the code is the register's key).
//
//   class MeuTeste : public AmbienteEtiquetas {};
//   TEST_F(MeuTeste, Algo) {
//     Leiaute("Etiquetas 3", 3);
//     Pessoa(15, "Comercial Andrade", "Rua A", 10, "Centro");
//     ... run the labels ...
//     EXPECT_NE(Transcricao().find("NovaPagina"), std::string::npos);
//   }
#pragma once

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "framework/CChaveRegistro.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "ui/testes/AmbienteDialogo.h"

class AmbienteEtiquetas : public AmbienteDialogo {
protected:
  AmbienteEtiquetas()
  {
    std::filesystem::create_directories(PastaPrograma() + "/Leiautes");
    std::filesystem::create_directories(PastaRelatorios());
    std::filesystem::copy_file(TESQUEL, PastaPrograma() + "/Tesquel",
                               std::filesystem::copy_options::overwrite_existing);
    CChaveRegistro::GravaStringEm(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol\\Sarvo Empresarial", "Path", "C:\\Apps\\PQ");
    CChaveRegistro::GravaStringEm(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol", "Relatorios", "C:\\Relatorios");
    FixtureCadastro fixture(armazem_.Caminho(), armazem_.Empresa());
    REG_PARAMETROS_PLANO parametros{};
    parametros.codigosProprios = 'S';
    fixture.Parametros(PLANO_CONTABIL, parametros);
  }

  std::string PastaPrograma() const { return pasta_.Raiz() + "/c/Apps/PQ"; }
  std::string PastaRelatorios() const { return pasta_.Raiz() + "/c/Relatorios"; }

  // A label layout with `porPagina` places for each of fields 1 to 24;
  // `diferente` gives field 12 one place more.
  void Leiaute(const std::string& nome, int porPagina, bool diferente = false) const
  {
    std::ofstream arquivo(PastaPrograma() + "/Leiautes/" + nome + ".txt");
    for (int campo = 1; campo <= 24; ++campo)
      for (int etiqueta = 0; etiqueta < porPagina + (diferente && campo == 12 ? 1 : 0); ++etiqueta)
        arquivo << campo << ';' << 10 + 70 * etiqueta << ';' << 10 + 4 * campo << '\n';
  }

  void Pessoa(LONG codigo, const char* nome, const char* logradouro, LONG numero, const char* bairro) const
  {
    PessoaCadastro pessoa;
    pessoa.principal.tipo = CFRT_TIPO_CLIENTE;
    std::strncpy(pessoa.principal.nome, nome, sizeof pessoa.principal.nome - 1);
    std::strncpy(pessoa.endereco.logradouro, logradouro, sizeof pessoa.endereco.logradouro);
    std::strncpy(pessoa.endereco.bairro, bairro, sizeof pessoa.endereco.bairro);
    pessoa.endereco.numero = numero;
    FixtureCadastro(armazem_.Caminho(), armazem_.Empresa()).Pessoa(codigo, pessoa);
  }

  // The transcript the layout program wrote when its conversation ended
  // (empty when none came within 20 s).
  std::string Transcricao() const
  {
    for (int tentativa = 0; tentativa < 2000; ++tentativa) {
      for (const auto& entrada : std::filesystem::directory_iterator(PastaRelatorios()))
        if (entrada.path().filename().string().rfind("Tesquel-", 0) == 0 && entrada.path().extension() == ".html") {
          std::filesystem::path transcricao = entrada.path();
          std::ifstream arquivo(transcricao.replace_extension(".txt"), std::ios::binary);
          return std::string(std::istreambuf_iterator<char>(arquivo), std::istreambuf_iterator<char>());
        }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
  }
  // True when the layout program never wrote a transcript (never started).
  bool SemTranscricao() const
  {
    for (const auto& entrada : std::filesystem::directory_iterator(PastaRelatorios()))
      if (entrada.path().filename().string().rfind("Tesquel-", 0) == 0)
        return false;
    return true;
  }

  VariavelAmbiente modulos_{"TRAVESSOL_MODULOS", (pasta_.Caminho() + "/modulos").c_str()};
};
