#include "ui/controls/CCtrlCodigoBarras.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "DialogoControles.h"
#include "framework/CCodigoBarras.h"
#include "framework/Datas.h"
#include "framework/DigitoArrecadacao.h"
#include "framework/FatorVencimento.h"
#include "mfc/ArvoreJanelas.h"
#include "mfc/Teclado.h"
#include "ui/testes/AmbienteDialogo.h"
#include "win32/tests/TextoNoClipboard.h"

namespace {

constexpr int LIMITES_BOLETO[] = {5, 5, 5, 6, 5, 6, 1, 14};
constexpr int LIMITES_ARRECADACAO[] = {11, 1, 11, 1, 11, 1, 11, 1};

// A bank bill's bar code with its general check digit (modulo 11, weights
// 2 to 9 from the right; 0, 10 and 11 give 1).
std::string BarrasBoleto(WORD fator, const std::string& valor, const std::string& campoLivre)
{
  char fatorTexto[8];
  std::snprintf(fatorTexto, sizeof fatorTexto, "%04u", fator);
  const std::string semDigito = "3419" + std::string(fatorTexto) + valor + campoLivre;
  int soma = 0, peso = 2;
  for (auto c = semDigito.rbegin(); c != semDigito.rend(); ++c) {
    soma += (*c - '0') * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int digito = 11 - soma % 11;
  return semDigito.substr(0, 4) + std::to_string(digito == 0 || digito >= 10 ? 1 : digito) + semDigito.substr(4);
}

// A utility bill's bar code with its general check digit by the identifier.
std::string BarrasArrecadacao(char identificador, const std::string& resto40)
{
  const std::string semDigito = std::string("81") + identificador + resto40;
  return semDigito.substr(0, 3) + static_cast<const char*>(CalculaDigitoArrecadacao(identificador, semDigito.c_str())) +
         semDigito.substr(3);
}

// The digitable line of a bar code, as the codec makes it.
std::string Linha(int tipo, const std::string& barras)
{
  CCodigoBarras codigo(tipo);
  EXPECT_TRUE(codigo.SetTexto(barras.c_str(), ORIGEM_BARRAS)) << barras;
  return static_cast<const char*>(codigo.GetTexto(true));
}

struct Leitura {
  std::vector<CString> partes;
  CString codigo;
  UINT foco = 0;
};

class CtrlCodigoBarrasTest : public AmbienteDialogo {
protected:
  // Runs the dialog with the row of eight parts of the kind; `roteiro`
  // scripts what the user does (the dialog closes after it).
  void Executa(int tipo, const std::function<void(Roteiro&)>& roteiro)
  {
    const int* limites = tipo == TIPO_ARRECADACAO ? LIMITES_ARRECADACAO : LIMITES_BOLETO;
    DialogoControles dlg([&](DialogoControles& d) {
      ASSERT_EQ(ctrl_.SetEditInicial(&d, DialogoControles::ID_PARTE1, DialogoControles::PARTES, limites), TRUE);
      ctrl_.SetLeiauteBarras(static_cast<UINT>(tipo), 0);
    });
    Roteiro& passos = usuario_.AoAbrir(DialogoControles::IDD);
    roteiro(passos);
    passos.Clica(IDCANCEL);
    dlg.DoModal();
    EXPECT_TRUE(usuario_.Falhas().empty());
  }

  std::function<void(CWnd&)> Le(Leitura& leitura)
  {
    return [this, &leitura](CWnd& dialogo) {
      leitura.partes.clear();
      for (int i = 0; i < DialogoControles::PARTES; ++i) {
        CString texto;
        dialogo.GetDlgItemText(static_cast<int>(DialogoControles::ID_PARTE1 + i), texto);
        leitura.partes.push_back(texto);
      }
      leitura.codigo = ctrl_.GetCodigo();
      const CWnd* foco = CWnd::GetFocus();
      leitura.foco = foco != nullptr ? static_cast<UINT>(foco->GetDlgCtrlID()) : 0;
    };
  }

  ModeloDialogoControles modelo_;
  CCtrlCodigoBarras ctrl_;
};

struct CasoLinha {
  const char* nome;
  int tipo;
  std::string barras;
  WORD vencimento;  // bank bills: the due date the factor names
};

class CtrlCodigoBarrasLinhaTest : public CtrlCodigoBarrasTest, public ::testing::WithParamInterface<CasoLinha> {};

// The whole line typed key by key from the first part: each full part
// hands on to the next, the last one re-splits the code through the codec
// and the focus leaves the row.
TEST_P(CtrlCodigoBarrasLinhaTest, LinhaDigitadaPercorreAsPartes)
{
  const CasoLinha& caso = GetParam();
  const std::string linha = Linha(caso.tipo, caso.barras);
  Leitura lida;
  Executa(caso.tipo, [&](Roteiro& r) { r.Clica(DialogoControles::ID_PARTE1).Digita(linha.c_str()).Executa(Le(lida)); });
  EXPECT_EQ(lida.codigo, linha.c_str());
  const CCodigoBarras codigo(linha.c_str(), ORIGEM_LINHA, caso.tipo);
  for (int i = 0; i < DialogoControles::PARTES; ++i) EXPECT_EQ(lida.partes[static_cast<std::size_t>(i)], codigo.GetCampo(i + 1)) << i;
  EXPECT_EQ(lida.foco, DialogoControles::ID_DEPOIS);
  EXPECT_TRUE(codigo.Valida());
  if (caso.tipo == TIPO_BOLETO) {
    EXPECT_EQ(codigo.GetVencimento(), caso.vencimento);
  }
}

std::vector<CasoLinha> CasosLinha()
{
  const std::string livre = "1790001010435100479102015";
  const WORD cicloAntigo = MontaData(12, 2, 2025);
  const WORD cicloNovo = MontaData(10, 6, 2026);
  const std::string resto = "0000001234500005910123456789012345678901";
  return {
      {"BoletoCicloAntigo", TIPO_BOLETO, BarrasBoleto(CalculaFatorVencimento(cicloAntigo), "0000012345", livre), cicloAntigo},
      {"BoletoCicloNovo", TIPO_BOLETO, BarrasBoleto(CalculaFatorVencimento(cicloNovo), "0000099990", livre), cicloNovo},
      {"Arrecadacao6", TIPO_ARRECADACAO, BarrasArrecadacao('6', resto), 0},
      {"Arrecadacao7", TIPO_ARRECADACAO, BarrasArrecadacao('7', resto), 0},
      {"Arrecadacao8", TIPO_ARRECADACAO, BarrasArrecadacao('8', resto), 0},
      {"Arrecadacao9", TIPO_ARRECADACAO, BarrasArrecadacao('9', resto), 0},
  };
}

INSTANTIATE_TEST_SUITE_P(Casos, CtrlCodigoBarrasLinhaTest, ::testing::ValuesIn(CasosLinha()),
                         [](const auto& info) { return std::string(info.param.nome); });

// The line as printed on the bill, dots and blanks included: the parts
// take only the digits and the last one re-splits the whole line.
TEST_F(CtrlCodigoBarrasTest, LinhaImpressaComPontosEEspacos)
{
  const std::string linha = Linha(TIPO_BOLETO, BarrasBoleto(1442, "0000152075", "1790001010435100479102015"));
  const CString impressa = CCodigoBarras(linha.c_str(), ORIGEM_LINHA, TIPO_BOLETO).Formata(false);
  ASSERT_NE(impressa.Find(' '), -1);
  Leitura lida;
  Executa(TIPO_BOLETO, [&](Roteiro& r) { r.Clica(DialogoControles::ID_PARTE1).Digita(impressa).Executa(Le(lida)); });
  EXPECT_EQ(lida.codigo, linha.c_str());
  const CCodigoBarras codigo(linha.c_str(), ORIGEM_LINHA, TIPO_BOLETO);
  for (int i = 0; i < DialogoControles::PARTES; ++i) EXPECT_EQ(lida.partes[static_cast<std::size_t>(i)], codigo.GetCampo(i + 1)) << i;
  EXPECT_EQ(lida.foco, DialogoControles::ID_DEPOIS);
}

// Ctrl+V in a part: the digits of the clipboard's first line go into the
// code at the part's selection. A code that fills the row is split again
// through the codec and the focus leaves the row; a shorter one is spread
// over the parts by their widths, the caret after the pasted digits.
// (Without it a paste put the first characters of the line, dots and all,
// into one part, and the code never saw them.)
struct CasoColagem {
  const char* nome;
  int tipo;
  std::string antes;   // typed into the row from its first part
  int parte;           // the part clicked before pasting; its text selected
  std::string colado;
  std::string codigo;  // expected whole code
  UINT foco;           // expected focus
  int cursor = -1;     // expected caret in the focused part, when it is one of the row
};

class CtrlCodigoBarrasColagemTest : public CtrlCodigoBarrasTest, public ::testing::WithParamInterface<CasoColagem> {};

TEST_P(CtrlCodigoBarrasColagemTest, CtrlVLevaOsDigitosDaLinhaParaAsPartes)
{
  const CasoColagem& caso = GetParam();
  const TextoNoClipboard copiado(caso.colado.c_str());
  Leitura lida;
  int inicioSelecao = -1;
  Executa(caso.tipo, [&](Roteiro& r) {
    if (!caso.antes.empty()) r.Clica(DialogoControles::ID_PARTE1).Digita(caso.antes.c_str());
    r.Clica(DialogoControles::ID_PARTE1 + static_cast<UINT>(caso.parte))
        .Executa([&](CWnd& dialogo) {
          auto* parte = static_cast<CEdit*>(dialogo.GetDlgItem(static_cast<int>(DialogoControles::ID_PARTE1 + caso.parte)));
          parte->SetSel(0, -1);
        })
        .Tecla('V', false, true)
        .Executa(Le(lida))
        .Executa([&](CWnd&) {
          if (auto* foco = dynamic_cast<CEdit*>(CWnd::GetFocus())) {
            int fim = 0;
            foco->GetSel(inicioSelecao, fim);
          }
        });
  });
  EXPECT_EQ(lida.codigo, caso.codigo.c_str());
  EXPECT_EQ(lida.foco, caso.foco);
  const int* limites = caso.tipo == TIPO_ARRECADACAO ? LIMITES_ARRECADACAO : LIMITES_BOLETO;
  const bool cheio = caso.codigo.size() == std::accumulate(limites, limites + DialogoControles::PARTES, 0u);
  const CCodigoBarras codigo(caso.codigo.c_str(), ORIGEM_LINHA, caso.tipo);
  std::size_t inicio = 0;
  for (int i = 0; i < DialogoControles::PARTES; ++i) {
    const CString esperado = cheio ? codigo.GetCampo(i + 1) : CString(caso.codigo.substr(std::min(inicio, caso.codigo.size()), limites[i]).c_str());
    EXPECT_EQ(lida.partes[static_cast<std::size_t>(i)], esperado) << "part " << i;
    inicio += static_cast<std::size_t>(limites[i]);
  }
  if (caso.cursor >= 0) {
    EXPECT_EQ(inicioSelecao, caso.cursor) << "the caret after the pasted digits";
  }
}

std::vector<CasoColagem> CasosColagem()
{
  const std::string boleto = Linha(TIPO_BOLETO, BarrasBoleto(1442, "0000152075", "1790001010435100479102015"));
  const std::string impressa = static_cast<const char*>(CCodigoBarras(boleto.c_str(), ORIGEM_LINHA, TIPO_BOLETO).Formata(false));
  const std::string arrecadacao =
      Linha(TIPO_ARRECADACAO, BarrasArrecadacao('6', "0000001234500005910123456789012345678901"));
  const UINT depois = DialogoControles::ID_DEPOIS;
  const UINT parte1 = DialogoControles::ID_PARTE1;
  return {
      {"LinhaImpressaNaPrimeiraParte", TIPO_BOLETO, "", 0, impressa, boleto, depois},
      {"LinhaDeArrecadacao", TIPO_ARRECADACAO, "", 0, arrecadacao + "\r\n", arrecadacao, depois},
      {"SoAPrimeiraLinha", TIPO_BOLETO, "", 0, "34191.17\r\n99999", "3419117", parte1 + 1, 2},
      {"SelecaoDaSegundaParteTrocada", TIPO_BOLETO, "3419179001", 1, "12-345", "3419112345", parte1 + 2, 0},
      {"AlemDaLinhaCortado", TIPO_BOLETO, "", 0, boleto + "999", boleto, depois},
      {"SemDigitosNadaMuda", TIPO_BOLETO, "34191", 0, "abc.-", "34191", parte1, 0},
  };
}

INSTANTIATE_TEST_SUITE_P(Casos, CtrlCodigoBarrasColagemTest, ::testing::ValuesIn(CasosColagem()),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(CtrlCodigoBarrasTest, ParteCheiaAvancaETabLogoDepoisEEngolido)
{
  Leitura depoisDaParte, depoisDoTab, depoisDoSegundoTab;
  Executa(TIPO_BOLETO, [&](Roteiro& r) {
    r.Clica(DialogoControles::ID_PARTE1).Digita("34191").Executa(Le(depoisDaParte));
    r.Tecla(VK_TAB).Executa(Le(depoisDoTab));
    r.Tecla(VK_TAB).Executa(Le(depoisDoSegundoTab));
  });
  EXPECT_EQ(depoisDaParte.foco, DialogoControles::ID_PARTE1 + 1);
  EXPECT_EQ(depoisDaParte.partes[0], "34191");
  EXPECT_EQ(depoisDoTab.foco, DialogoControles::ID_PARTE1 + 1);
  // A Tab in an empty part leaves the row forward.
  EXPECT_EQ(depoisDoSegundoTab.foco, DialogoControles::ID_DEPOIS);
  EXPECT_EQ(depoisDoSegundoTab.codigo, "34191");
}

TEST_F(CtrlCodigoBarrasTest, TeclasNumaParteVazia)
{
  Leitura shiftTab, retrocesso, apagado;
  Executa(TIPO_BOLETO, [&](Roteiro& r) {
    r.Clica(DialogoControles::ID_PARTE1).Digita("34191").Tecla(VK_TAB);
    r.Tecla(VK_TAB, true).Executa(Le(shiftTab));
    r.Clica(DialogoControles::ID_PARTE1 + 1).Tecla(VK_BACK).Executa(Le(retrocesso));
    r.Tecla(VK_END).Tecla(VK_BACK).Executa(Le(apagado));
  });
  EXPECT_EQ(shiftTab.foco, DialogoControles::ID_PARTE1);
  EXPECT_EQ(retrocesso.foco, DialogoControles::ID_PARTE1);
  EXPECT_EQ(retrocesso.codigo, "34191");
  EXPECT_EQ(apagado.codigo, "3419");
  EXPECT_EQ(apagado.partes[0], "3419");
}

TEST_F(CtrlCodigoBarrasTest, EnterValeTabEDigitosDoTecladoNumericoContam)
{
  Leitura lida;
  Executa(TIPO_BOLETO, [&](Roteiro& r) {
    r.Clica(DialogoControles::ID_PARTE1).Tecla(VK_NUMPAD3).Tecla(VK_NUMPAD4).Tecla(VK_RETURN).Executa(Le(lida));
  });
  EXPECT_EQ(lida.codigo, "34");
  EXPECT_EQ(lida.partes[0], "34");
  EXPECT_EQ(lida.foco, DialogoControles::ID_PARTE1 + 1);
}

// Backspace at the start of a part used to delete the last digit of the
// part before from the code, which the parts still showed.
TEST_F(CtrlCodigoBarrasTest, RetrocessoNoInicioDeUmaParteNaoApagaDaAnterior)
{
  Leitura segunda, primeira;
  Executa(TIPO_BOLETO, [&](Roteiro& r) {
    r.Clica(DialogoControles::ID_PARTE1).Digita("341917").Tecla(VK_HOME).Tecla(VK_BACK).Executa(Le(segunda));
    r.Clica(DialogoControles::ID_PARTE1).Tecla(VK_HOME).Tecla(VK_BACK).Executa(Le(primeira));
  });
  EXPECT_EQ(segunda.codigo, "341917");
  EXPECT_EQ(segunda.foco, DialogoControles::ID_PARTE1 + 1);
  EXPECT_EQ(primeira.codigo, "341917");
}

// Delete at the end of a part and a digit in a full part change nothing in
// the parts; they used to take the next part's first digit out of the code,
// or put one more digit in it.
TEST_F(CtrlCodigoBarrasTest, TeclasQueAParteRecusaNaoMudamOCodigo)
{
  Leitura apagado, digitado;
  Executa(TIPO_BOLETO, [&](Roteiro& r) {
    r.Clica(DialogoControles::ID_PARTE1).Digita("341917").Clica(DialogoControles::ID_PARTE1).Tecla(VK_END);
    r.Tecla(VK_DELETE).Executa(Le(apagado)).Digita("2").Executa(Le(digitado));
  });
  EXPECT_EQ(apagado.codigo, "341917");
  EXPECT_EQ(digitado.codigo, "341917");
  EXPECT_EQ(digitado.partes[0], "34191");
  EXPECT_EQ(digitado.partes[1], "7");
}

TEST_F(CtrlCodigoBarrasTest, SetTextoDistribuiPeloCodec)
{
  const std::string linha = Linha(TIPO_BOLETO, BarrasBoleto(1000, "0000000100", "1790001010435100479102015"));
  Leitura lida;
  Executa(TIPO_BOLETO, [&](Roteiro& r) {
    r.Executa([&](CWnd&) { ctrl_.SetTexto(linha.c_str()); }).Executa(Le(lida));
  });
  const CCodigoBarras codigo(linha.c_str(), ORIGEM_LINHA, TIPO_BOLETO);
  for (int i = 0; i < DialogoControles::PARTES; ++i) EXPECT_EQ(lida.partes[static_cast<std::size_t>(i)], codigo.GetCampo(i + 1));
  EXPECT_EQ(ctrl_.GetTexto(true), codigo.Formata(false));
  char curto[6];
  EXPECT_TRUE(ctrl_.GetCodigo(curto, sizeof curto));
  EXPECT_STREQ(curto, linha.substr(0, 5).c_str());
}

TEST_F(CtrlCodigoBarrasTest, LinhaComJanelaQueNaoEEditFalhaETipoComecaEmMenosUm)
{
  // Nine windows from the first part: the ninth is the button after the row.
  const int limites[] = {5, 5, 5, 6, 5, 6, 1, 14, 1};
  int resultado = -2;
  int tipoAntes = 0;
  Leitura lida;
  DialogoControles dlg([&](DialogoControles& d) {
    tipoAntes = ctrl_.GetLeiauteBarras();
    resultado = ctrl_.SetEditInicial(&d, DialogoControles::ID_PARTE1, DialogoControles::PARTES + 1, limites);
  });
  usuario_.AoAbrir(DialogoControles::IDD).Clica(DialogoControles::ID_PARTE1).Digita("341").Executa(Le(lida)).Clica(IDCANCEL);
  dlg.DoModal();
  EXPECT_EQ(tipoAntes, -1);
  EXPECT_EQ(resultado, 0);
  // The parts went back to plain edits.
  EXPECT_EQ(lida.partes[0], "341");
  EXPECT_EQ(lida.codigo, "");
  EXPECT_TRUE(usuario_.Falhas().empty());
}

TEST_F(CtrlCodigoBarrasTest, ReposicionaAsPartesNumaLinha)
{
  std::vector<CRect> retangulos;
  Executa(TIPO_BOLETO, [&](Roteiro& r) {
    r.Executa([&](CWnd& dialogo) {
      ctrl_.SetLeiauteBarras(TIPO_BOLETO, TRUE);
      for (int i = 0; i < DialogoControles::PARTES; ++i) {
        CRect retangulo;
        CWnd* parte = dialogo.GetDlgItem(static_cast<int>(DialogoControles::ID_PARTE1 + i));
        parte->GetWindowRect(&retangulo);
        dialogo.ScreenToClient(&retangulo);
        retangulos.push_back(retangulo);
      }
    });
  });
  ASSERT_EQ(retangulos.size(), 8u);
  const CRect primeiro = UnidadesParaPixels(40, 7, 30, 12);
  EXPECT_EQ(retangulos[0].left, primeiro.left);
  for (std::size_t i = 0; i < retangulos.size(); ++i) {
    EXPECT_EQ(retangulos[i].Width(), (LIMITES_BOLETO[i] + 1) * 6) << i;
    EXPECT_EQ(retangulos[i].top, primeiro.top) << i;
    if (i > 0) {
      EXPECT_EQ(retangulos[i].left, retangulos[i - 1].right + CCtrlCodigoBarras::ESPACO_PARTES) << i;
    }
  }
}

}  // namespace
