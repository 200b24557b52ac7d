// Test fixture of the document programs' pipes: a private registry with
// "C:\Apps\PQ\" as the base product's folder, a drive root, and the
// recording child (filho_canal) or the stand-ins installed there under the
// names the clients start. The recording child's files are read back here.
//
//   class MeuTeste : public AmbienteFilhos {};
//   TEST_F(MeuTeste, Algo) {
//     Instala(FILHO_CANAL, "Tesquel");
//     Respostas({1});
//     ... client calls ...
//     EXPECT_EQ(Hexa(Recebido()), "02 00 00 00 ...");
//   }
#pragma once

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/CChaveRegistro.h"
#include "win32/TemporaryRegistry.h"
#include "win32/tests/PastaTemporaria.h"

class AmbienteFilhos : public ::testing::Test {
protected:
  AmbienteFilhos()
  {
    EXPECT_EQ(CChaveRegistro::GravaStringEm(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol\\Sarvo Empresarial", "Path",
                                            "C:\\Apps\\PQ"),
              ERROR_SUCCESS);
    std::filesystem::create_directories(PastaPrograma());
  }

  std::string PastaPrograma() const { return m_pasta.Raiz() + "/c/Apps/PQ"; }

  // A copy of a built program in "C:\Apps\PQ\" under `nome`.
  void Instala(const char* programa, const std::string& nome) const
  {
    std::filesystem::copy_file(programa, PastaPrograma() + "/" + nome,
                               std::filesystem::copy_options::overwrite_existing);
  }

  // The bytes the recording child sends before it reads.
  void Respostas(std::initializer_list<std::int32_t> inteiros) const
  {
    std::string bytes;
    for (const std::int32_t inteiro : inteiros)
      for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((static_cast<std::uint32_t>(inteiro) >> (8 * i)) & 0xFF);
    RespostasEmBytes(bytes);
  }
  void RespostasEmBytes(const std::string& bytes) const
  {
    std::ofstream(m_pasta.Caminho() + "/respostas", std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  // A file of the recording child once it is there (nothing after 20 s).
  std::optional<std::string> Espera(const std::string& nome) const { return EsperaArquivo(m_pasta.Caminho() + "/" + nome); }
  std::string Recebido() const { return Espera("recebido").value_or("<nada recebido>"); }
  // How many times the recording child was started.
  int Inicios() const { return static_cast<int>(IdsDosFilhos().size()); }
  // The process ids of the recording children, in the order they started.
  std::vector<int> IdsDosFilhos() const
  {
    std::ifstream arquivo(m_pasta.Caminho() + "/inicios");
    std::vector<int> ids;
    for (std::string linha; std::getline(arquivo, linha);)
      ids.push_back(std::stoi(linha));
    return ids;
  }
  // The recording child keeps its write end open after its replies ("cala"),
  // or also stops reading ("surdo").
  void FilhoCala() const { std::ofstream(m_pasta.Caminho() + "/cala"); }
  void FilhoSurdo() const { std::ofstream(m_pasta.Caminho() + "/surdo"); }

  // Runs the call; when it has not returned after `limite` the recording
  // children are killed, which sets it free. True when it returned alone.
  bool RetornaSozinha(const std::function<void()>& chamada, std::chrono::seconds limite) const
  {
    std::future<void> fim = std::async(std::launch::async, chamada);
    if (fim.wait_for(limite) == std::future_status::ready)
      return true;
    for (const int id : IdsDosFilhos())
      ::kill(id, SIGKILL);
    fim.wait();
    return false;
  }
  // True once the process is gone and reaped (nothing after 20 s).
  static bool ProcessoSumiu(int id)
  {
    const std::string pasta = "/proc/" + std::to_string(id);
    for (int tentativa = 0; tentativa < 2000 && std::filesystem::exists(pasta); ++tentativa)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !std::filesystem::exists(pasta);
  }

  static std::optional<std::string> EsperaArquivo(const std::string& caminho)
  {
    for (int tentativa = 0; tentativa < 2000 && !std::filesystem::exists(caminho); ++tentativa)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream arquivo(caminho, std::ios::binary);
    if (!arquivo)
      return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(arquivo), std::istreambuf_iterator<char>());
  }

  // "03 00 00 00 61" for the bytes 3, 0, 0, 0, 'a'.
  static std::string Hexa(const std::string& bytes)
  {
    std::string texto;
    for (const char c : bytes) {
      char par[4];
      std::snprintf(par, sizeof par, "%02X ", static_cast<unsigned char>(c));
      texto += par;
    }
    if (!texto.empty())
      texto.pop_back();
    return texto;
  }

  TemporaryRegistry m_registro;
  PastaTemporaria m_pasta;
  VariavelAmbiente m_filhoCanal{"FILHO_CANAL_PASTA", m_pasta.Caminho().c_str()};
  // Bare program names are sought only here.
  VariavelAmbiente m_modulos{"TRAVESSOL_MODULOS", (m_pasta.Caminho() + "/modulos").c_str()};
};
