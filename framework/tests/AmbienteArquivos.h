// Test fixture of the record files: a temporary drive root with the folder
// "C:\Dados\", a private registry store and a virtual clock, plus raw access
// to the files' bytes and to the registry note of the last failure.
//
//   class MeuTeste : public AmbienteArquivos {};
//   TEST_F(MeuTeste, Algo) {
//     GravaBytes("TITULOS.DAT", std::string(10, '\0'));
//     EXPECT_EQ(Nota("Arquivo"), "TITULOS.DAT");
//   }
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "framework/CChaveRegistro.h"
#include "framework/NotaErroArquivo.h"
#include "win32/Clock.h"
#include "win32/TemporaryRegistry.h"
#include "win32/tests/PastaTemporaria.h"

class AmbienteArquivos : public ::testing::Test {
protected:
  static constexpr char kPasta[] = "C:\\Dados\\";

  AmbienteArquivos() { std::filesystem::create_directories(PastaLinux()); }

  // The Windows-form path of a file of "C:\Dados\".
  static std::string Caminho(const std::string& nome) { return kPasta + nome; }
  std::string PastaLinux() const { return m_pasta.Raiz() + "/c/Dados"; }
  std::string ArquivoLinux(const std::string& nome) const { return PastaLinux() + "/" + nome; }

  std::string LeBytes(const std::string& nome) const { return m_pasta.LeArquivo("c/Dados/" + nome); }
  // Writes the bytes at `posicao` of the file (created when missing), past
  // any share mode of the system's calls.
  void GravaBytes(const std::string& nome, const std::string& bytes, std::streamoff posicao = 0) const {
    const std::string caminho = ArquivoLinux(nome);
    if (!std::filesystem::exists(caminho)) std::ofstream(caminho, std::ios::binary).flush();
    std::fstream arquivo(caminho, std::ios::binary | std::ios::in | std::ios::out);
    arquivo.seekp(posicao);
    arquivo.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  bool Existe(const std::string& nome) const { return std::filesystem::exists(ArquivoLinux(nome)); }

  // A value of the note; "<ausente>" when it is not there.
  static std::string Nota(const char* valor) {
    return CChaveRegistro::LeStringDe(HKEY_LOCAL_MACHINE, CHAVE_ERROS_ARQUIVO, valor, "<ausente>").Texto();
  }

  DWORD Decorrido() const { return GetTickCount() - m_tickInicial; }

  PastaTemporaria m_pasta;
  TemporaryRegistry m_registro;
  RelogioVirtual m_relogio{SYSTEMTIME{2026, 3, 0, 5, 10, 0, 0, 0}, 1000};
  DWORD m_tickInicial = GetTickCount();
};
