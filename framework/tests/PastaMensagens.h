// Test support: a private registry store and drive root with a messages
// folder "C:\Mensagens\" registered, where a test writes message files.
//
//   PastaMensagens pasta;
//   pasta.Grava("QVZRMens.txt", "00012345Texto\r\n");
//   CQVMensagem::GetTextoMensagem(12345, LINHA_PRODUTO_FINANCEIRO);   // "Texto"
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "framework/CChaveRegistro.h"
#include "win32/Registry.h"
#include "win32/TemporaryRegistry.h"
#include "win32/tests/PastaTemporaria.h"

class PastaMensagens {
public:
  static constexpr char kPastaWindows[] = "C:\\Mensagens\\";

  explicit PastaMensagens(bool registrada = true)
  {
    pasta_.CriaArquivo("c/Mensagens/.mantem", "");
    if (registrada) {
      EXPECT_EQ(CChaveRegistro::GravaStringEm(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol", "Mensagens", kPastaWindows),
                ERROR_SUCCESS);
    }
  }

  // Writes the file `nome` of the messages folder with these exact bytes.
  void Grava(const std::string& nome, std::string_view conteudo) const
  {
    pasta_.CriaArquivo("c/Mensagens/" + nome, conteudo);
  }

  const PastaTemporaria& Pasta() const { return pasta_; }

private:
  TemporaryRegistry registro_;
  PastaTemporaria pasta_;
};
