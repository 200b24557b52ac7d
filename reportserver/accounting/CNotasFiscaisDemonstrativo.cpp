// CNotasFiscais: kind 2, the statement of the taxes withheld: per
// beneficiary its identification, each withholding and the monthly summary.
#include "reportserver/accounting/CNotasFiscais.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "framework/CTimer.h"
#include "framework/Datas.h"
#include "framework/Formatacao.h"

namespace {

constexpr BYTE LINHA_QUEBRA_PAGINA = 1;
constexpr BYTE LINHA_SEPARADORA = 100;
constexpr BYTE LINHA_CABECALHO = 250;
constexpr char MARCA_TITULO = static_cast<char>(243);

CString Texto(const char* campo, std::size_t largura) { return CString(campo, static_cast<int>(strnlen(campo, largura))); }

CString Titulo(const char* formato, const CString& a = {}, const CString& b = {}, const CString& c = {})
{
  CString texto;
  texto.Format(formato, MARCA_TITULO, static_cast<const char*>(a), static_cast<const char*>(b),
               static_cast<const char*>(c));
  return texto;
}

}  // namespace

void CNotasFiscais::ImprimeDados(const CString& t0, const CString& t1, const CString& t2, const CString& t3,
                                 const CString& t4)
{
  m_pMontaRelatorio->InicializaLinha();
  for (WORD posicao = 0; posicao < m_wQtdeCamposEscolhidos; ++posicao) {
    WORD campo = 0;
    m_pMontaRelatorio->GetCampoEscolhido(posicao, &campo);
    const CString* texto = nullptr;
    switch (campo) {
      case 103: texto = &t0; break;
      case 101: texto = &t1; break;
      case 106: texto = &t2; break;
      case 105: texto = &t3; break;
      case 107: texto = &t4; break;
      default: break;
    }
    Celula(campo, texto != nullptr ? *texto : CString(" "), 128, false);
  }
  m_pMontaRelatorio->FinalizaLinha();
  m_bPrimeiraLinha = 0;
}

void CNotasFiscais::ImprimeCabecalhoBeneficiario(LONG cfrt)
{
  QVCFRT c{};
  LeCFRT(cfrt, &c);  // read before, when the totals were selected
  m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_CABECALHO);
  ImprimeDados(Titulo("%cIDENTIFICAÇÃO DO BENEFICIÁRIO"), "", "", "", "");
  m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_SEPARADORA);
  ImprimeDados(Titulo("%cRazão Social: %s - %s", Texto(c.chave, sizeof c.chave), Texto(c.nome, sizeof c.nome)), "",
               "", "", "");
  ImprimeDados(Titulo("%cCPF/CNPJ: %s", Texto(c.documento, sizeof c.documento)), "", "", "", "");
  CString endereco;
  endereco.Format("%cEndereço: %s, %d - %s - %s", MARCA_TITULO,
                  static_cast<const char*>(Texto(c.logradouro, sizeof c.logradouro)), static_cast<int>(c.numero),
                  static_cast<const char*>(Texto(c.complemento, sizeof c.complemento)),
                  static_cast<const char*>(Texto(c.bairro, sizeof c.bairro)));
  ImprimeDados(endereco, "", "", "", "");
  ImprimeDados(Titulo("%c                      %s - %s - %s", Texto(c.texto1562, sizeof c.texto1562),
                      Texto(c.texto1948, sizeof c.texto1948), Texto(c.cep, sizeof c.cep)),
               "", "", "", "");
  m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_CABECALHO);
  ImprimeDados(Titulo("%cDETALHAMENTO"), "", "", "", "");
  m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_SEPARADORA);
}

void CNotasFiscais::ImprimeResumoMensal(LONG cfrt)
{
  m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_CABECALHO);
  ImprimeDados(Titulo("%cRESUMO MENSAL"), " ", " ", " ", " ");
  m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_SEPARADORA);
  const auto linha = [this](const TotalRetencao& total) {
    ImprimeDados(NomeMes(total.periodo), total.codigo.c_str(), FormataValor(total.base), FormataValor(total.imposto),
                 FormataValor(total.deducoes));
  };
  const WORD ano = m_totais.PeriodoAno();
  for (const TotalRetencao& total : m_selecionados)
    if (total.cfrt == cfrt && total.periodo != ano)
      linha(total);
  m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_SEPARADORA);
  for (const TotalRetencao& total : m_selecionados)
    if (total.cfrt == cfrt && total.periodo == ano)
      linha(total);
}

void CNotasFiscais::ImprimeDemonstrativo()
{
  CTimerAuto rastreio(&m_timer, "CNotasFiscais::ImprimeDemonstrativo");
  std::set<std::pair<LONG, std::string>> declarados;
  for (const TotalRetencao& total : m_selecionados)
    declarados.emplace(total.cfrt, total.codigo);
  std::stable_sort(m_retencoes.begin(), m_retencoes.end(), [](const ItemRetencao& a, const ItemRetencao& b) {
    return std::tie(a.cfrt, a.codigo, a.data, a.documento) < std::tie(b.cfrt, b.codigo, b.data, b.documento);
  });
  bool primeiro = true;
  LONG anterior = 0;
  for (const ItemRetencao& item : m_retencoes) {
    if (!declarados.contains({item.cfrt, item.codigo}))
      continue;
    if (primeiro || item.cfrt != anterior) {
      if (!primeiro) {
        ImprimeResumoMensal(anterior);
        m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_QUEBRA_PAGINA);
      }
      ImprimeCabecalhoBeneficiario(item.cfrt);
      primeiro = false;
      anterior = item.cfrt;
    }
    char data[TAMANHO_TEXTO_DATA];
    DataParaString(item.data, data, FALSE);
    WORD mes = 0;
    DesmontaData(item.data, nullptr, &mes, nullptr);
    m_pMontaRelatorio->InicializaLinha();
    for (WORD posicao = 0; posicao < m_wQtdeCamposEscolhidos; ++posicao) {
      WORD campo = 0;
      m_pMontaRelatorio->GetCampoEscolhido(posicao, &campo);
      CString texto(" ");
      switch (campo) {
        case 101: texto = item.codigo.c_str(); break;
        case 102: texto = data; break;
        case 103: texto = NomeMes(mes); break;
        case 104: texto = item.documento.c_str(); break;
        case 105: texto = FormataValor(item.imposto); break;
        case 106: texto = FormataValor(item.base); break;
        case 107: texto = FormataValor(item.deducoes); break;
        default: break;
      }
      Celula(campo, texto, 128, false);
    }
    m_pMontaRelatorio->FinalizaLinha();
    m_bPrimeiraLinha = 0;
  }
  if (!primeiro)
    ImprimeResumoMensal(anterior);
}
